# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Keys and clicks through KWin itself, as its own input: KWin's fake-input
Wayland protocol (org_kde_kwin_fake_input, the one KDE Connect uses), spoken
on the Wayland socket directly, so that a test needs no Wayland library.
KWin offers the protocol only to programs it trusts; the test's KWin is
started with KWIN_WAYLAND_NO_PERMISSION_CHECKS=1."""

import os
import socket
import struct

# Linux input event codes (linux/input-event-codes.h) of the keys the tests
# press, on the "us" layout KWin starts with.
_ROWS = {"1234567890": 2, "qwertyuiop": 16, "asdfghjkl": 30, "zxcvbnm": 44}
KEYS = {key: first + i for row, first in _ROWS.items() for i, key in enumerate(row)}
KEYS.update(Escape=1, Tab=15, Return=28, space=57, BackSpace=14, Up=103, Left=105, Right=106,
            Down=108, F1=59, Control_L=29, Shift_L=42, Alt_L=56, Super_L=125)
MODIFIERS = {"ctrl": "Control_L", "shift": "Shift_L", "alt": "Alt_L", "super": "Super_L"}
BUTTON_LEFT = 0x110

# The requests of org_kde_kwin_fake_input used here, by their opcodes.
_AUTHENTICATE, _BUTTON, _MOTION_ABSOLUTE, _KEY = 0, 2, 9, 10


def _string(text):
    data = text.encode() + b"\0"
    return struct.pack("=I", len(data)) + data + b"\0" * (-len(data) % 4)


def _fixed(value):
    return struct.pack("=i", int(value * 256))


class FakeInput:
    """A connection to the compositor's Wayland socket with its fake-input
    device; raises AssertionError where the compositor offers none."""

    def __init__(self, runtime_dir, display):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.settimeout(10)
        self.sock.connect(os.path.join(runtime_dir, display))
        self.buffer = b""
        self.next_id = 2
        registry = self._new_id()
        self._send(1, 1, struct.pack("=I", registry))  # wl_display.get_registry
        offered = {}
        for sender, opcode, body in self._roundtrip():
            if sender == registry and opcode == 0:  # wl_registry.global
                name, length = struct.unpack_from("=II", body)
                interface = body[8:8 + length - 1].decode()
                offset = 8 + length + (-length % 4)
                offered[interface] = (name, struct.unpack_from("=I", body, offset)[0])
        if "org_kde_kwin_fake_input" not in offered:
            raise AssertionError("the compositor offers no fake input to this test")
        name, version = offered["org_kde_kwin_fake_input"]
        if version < 4:
            raise AssertionError(f"the compositor's fake input is version {version}, keys need 4")
        self.device = self._new_id()
        self._send(registry, 0, struct.pack("=I", name) + _string("org_kde_kwin_fake_input") +
                   struct.pack("=II", 4, self.device))  # wl_registry.bind
        self._send(self.device, _AUTHENTICATE, _string("Cifrella 6 tests") +
                   _string("a player's keys and clicks"))
        list(self._roundtrip())

    def close(self):
        self.sock.close()

    def _new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def _send(self, target, opcode, body=b""):
        self.sock.sendall(struct.pack("=II", target, (8 + len(body)) << 16 | opcode) + body)

    def _roundtrip(self):
        """The events up to the answer to a wl_display.sync; raises on a
        protocol error."""
        callback = self._new_id()
        self._send(1, 0, struct.pack("=I", callback))
        while True:
            while len(self.buffer) < 8 or len(self.buffer) < struct.unpack_from(
                    "=II", self.buffer)[1] >> 16:
                data = self.sock.recv(65536)
                if not data:
                    raise AssertionError("the compositor closed the connection")
                self.buffer += data
            sender, header = struct.unpack_from("=II", self.buffer)
            size, opcode = header >> 16, header & 0xFFFF
            body, self.buffer = self.buffer[8:size], self.buffer[size:]
            if sender == 1 and opcode == 0:  # wl_display.error
                length = struct.unpack_from("=I", body, 8)[0]
                raise AssertionError(f"Wayland error: {body[12:12 + length - 1].decode()}")
            if sender == callback:
                return
            yield sender, opcode, body

    def key(self, name, pressed):
        self._send(self.device, _KEY, struct.pack("=II", KEYS[name], 1 if pressed else 0))
        list(self._roundtrip())

    def move(self, x, y):
        self._send(self.device, _MOTION_ABSOLUTE, _fixed(x) + _fixed(y))
        list(self._roundtrip())

    def button(self, pressed, button=BUTTON_LEFT):
        self._send(self.device, _BUTTON, struct.pack("=II", button, 1 if pressed else 0))
        list(self._roundtrip())
