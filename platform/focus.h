// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

namespace platform {

// SetFocus on any control: the focus moves there at once, and a text box
// raises its GotFocus before this returns. A control that is hidden or
// disabled, or whose window is disabled, cannot take the focus: a fatal
// error (platform/focusable.h).
void SetFocus(QWidget* control);

} // namespace platform
