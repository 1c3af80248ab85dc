// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QWidget;

namespace platform {

// An application-modal information box with one OK button; returns once the
// player has closed it.
void MsgBoxInformation(QWidget* owner, const QString& prompt, const QString& title);

} // namespace platform
