// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/program.h"

#include <QCoreApplication>

namespace platform {

void End()
{
    QCoreApplication::exit(0);
}

} // namespace platform
