# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the tests and benchmarks of the real program share: a private X
server and its keys and clicks (xsession), a desktop session with the
accessibility bus and Orca (a11ysession), a client of that bus (atspibus),
the compositor weston (weston), the windows' titles (titles), PASS/FAIL
lines (results).

tests/ is on PYTHONPATH: CTest sets it for every Python test, bench/run.sh
for the benchmarks.

Where the machine has no XDG_RUNTIME_DIR (root without a login session),
Qt would make /tmp/runtime-<user> for the programs a test starts: a
private one is made here instead, and removed when the test ends."""

import atexit
import os
import shutil
import tempfile

if not os.environ.get("XDG_RUNTIME_DIR"):
    os.environ["XDG_RUNTIME_DIR"] = tempfile.mkdtemp(prefix="cifrella-runtime-")
    atexit.register(shutil.rmtree, os.environ["XDG_RUNTIME_DIR"], ignore_errors=True)
