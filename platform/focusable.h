// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

namespace platform {

// The check every SetFocus makes first: a control that is hidden or
// disabled, or whose window is disabled, cannot take the focus, and asking
// it to is a fatal error, reported and ending the program.
void checkFocusable(QWidget* control);

} // namespace platform
