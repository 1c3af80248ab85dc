// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/window.h"

#include "desktop/windowmanager.h"

#include <QWidget>

namespace platform {

void Show(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
    desktop::comeBackWhenMinimised(window);
}

} // namespace platform
