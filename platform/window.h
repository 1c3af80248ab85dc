// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

namespace platform {

// Shows a top-level window modeless and brings it to the front. A window
// without a minimise box comes back at once when a desktop minimises it
// anyway (desktop/windowmanager.h).
void Show(QWidget* window);

} // namespace platform
