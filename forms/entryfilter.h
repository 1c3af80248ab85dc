// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

namespace platform {
class TextBox;
}

namespace forms {

// Change of a digit entry box (the guess boxes and the secret-entry boxes):
// a text that compares above "5" is erased at once; a box that keeps a
// character passes the focus on to next.
void filterEntry(platform::TextBox* box, QWidget* next);

// GotFocus of a digit entry box: the box empties itself.
void emptyOnFocus(platform::TextBox* box);

} // namespace forms
