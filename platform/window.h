// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

namespace platform {

// Shows a top-level window modeless and brings it to the front.
void Show(QWidget* window);

} // namespace platform
