"""A private X server for the tests and benchmarks of the real program."""

import os
import subprocess


def start_xvfb(size="1024x768x24"):
    """Starts Xvfb on a free display; returns the server process and the
    display name (":N")."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", size, "-nolisten", "tcp"],
        pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        return server, ":" + pipe.readline().strip()
