// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/focusable.h"

#include "platform/fatal.h"

#include <QWidget>

namespace platform {

void checkFocusable(QWidget* control)
{
    // isVisible and isEnabled also turn false when an ancestor is hidden or disabled; a failing
    // check reports the control by object name and never returns.
    if (!control->isVisible() || !control->isEnabled() || !control->window()->isEnabled())
        fatalError(QStringLiteral("SetFocus non valido su '%1': controllo nascosto o disattivato")
                       .arg(control->objectName()));
}

} // namespace platform
