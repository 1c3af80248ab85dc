# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the tests and benchmarks of the real program share: a private X
server and its keys and clicks (xsession), a desktop session with the
accessibility bus and Orca (a11ysession), a client of that bus (atspibus),
the compositor weston (weston), the windows' titles (titles).

tests/ is on PYTHONPATH: CTest sets it for every Python test, bench/run.sh
for the benchmarks."""
