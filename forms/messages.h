// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace forms {

// Texts that more than one window shows.
inline QString infoTitle()
{
    return QStringLiteral("Cifrella info");
}

inline QString refusalPrompt()
{
    return QStringLiteral("La combinazione non è completa o contiene numeri uguali");
}

} // namespace forms
