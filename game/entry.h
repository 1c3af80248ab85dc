// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/text.h"

namespace game {

// The entry filter of every digit box: a text that compares above "5" in
// ordinal order is erased. That keeps "0" to "5", and also the blank and the
// signs "!" to "/", whose codes lie below "0".
inline bool isRejectedEntry(const QString& text)
{
    return platform::compareOrdinal(text, QStringLiteral("5")) > 0;
}

} // namespace game
