# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A test's results as it prints them: a PASS or FAIL line per check, the
count at the end, and the exit status."""


class Checks:
    """check(what, ok, detail) prints one line and gives ok back; the
    detail follows a failure (or every check, with always=True), in
    parentheses or, with below=True, on a line of its own."""

    def __init__(self, always=False, below=False):
        self.passed = self.failed = 0
        self.always = always
        self.below = below

    def __call__(self, what, ok, detail=""):
        ok = bool(ok)
        self.passed += ok
        self.failed += not ok
        line = f"{'PASS' if ok else 'FAIL'}: {what}"
        if detail and (self.always or not ok):
            line += f"\n      {detail}" if self.below else f" ({detail})"
        print(line)
        return ok

    def status(self):
        """Prints the count; 1 when a check failed or none ran, else 0."""
        print(f"{self.passed} passed, {self.failed} failed")
        return 1 if self.failed or not self.passed else 0


def report(failures):
    """For a test that gathers its failures as texts: prints each, then PASS
    or their count; gives the exit status."""
    for failure in failures:
        print(f"FAIL: {failure}")
    print("PASS" if not failures else f"{len(failures)} failures")
    return 1 if failures else 0
