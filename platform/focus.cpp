// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/focus.h"

#include "platform/focusable.h"
#include "platform/textbox.h"

#include <QWidget>

namespace platform {

void SetFocus(QWidget* control)
{
    // A text box takes the focus through its own SetFocus, which raises its GotFocus.
    if (auto* box = qobject_cast<TextBox*>(control)) {
        box->SetFocus();
        return;
    }
    // Fatal here if the control cannot take the focus.
    checkFocusable(control);
    control->setFocus(Qt::OtherFocusReason);
}

} // namespace platform
