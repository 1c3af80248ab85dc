# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The titles of the program's windows, as the window system has them."""

MAIN = "Cifrella 6  _by Zorlino"
DIALOG = "Combinazione"
RULES = "Cifrella 6 _Guida"
INFO = "Cifrella info"
