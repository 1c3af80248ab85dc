#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""LeakSanitizer still catches a leak of ours: a helper that loses 4096
bytes on purpose runs under Xvfb with the suppressions the tests use. Its
report must name that leak, and that leak alone: what Qt and the libraries
below it keep for the life of the process is suppressed, nothing else.

Usage: leak_still_caught_test.py HELPER
"""

import os
import re
import subprocess
import sys

from support.results import Checks
from support.xsession import XServer


def main():
    helper = sys.argv[1]
    with XServer() as server:
        display = server.display
        run = subprocess.run([helper], env=dict(os.environ, DISPLAY=display,
                                                QT_QPA_PLATFORM="xcb"),
                             capture_output=True, text=True, timeout=60)
    report = run.stderr
    leaks = re.findall(r"^(Direct|Indirect) leak of (\d+) byte.*?(?=^\S|\Z)", report,
                       re.M | re.S)
    check = Checks()
    check("the program fails", run.returncode != 0)
    check("LeakSanitizer reports a leak", "detected memory leaks" in report)
    check("the leak of ours is named", "loseMemoryOnPurpose" in report)
    check("it is the only leak reported", len(leaks) == 1 and leaks[0][1] == "4096")
    if check.failed:
        print(report)
    return check.status()


if __name__ == "__main__":
    sys.exit(main())
