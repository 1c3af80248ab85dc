// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <array>

namespace game {

// The texts of the four positions, left to right.
using Texts = std::array<QString, 4>;

inline const QString Right = QStringLiteral("B");     // right digit, right place
inline const QString Misplaced = QStringLiteral("S"); // in the secret, elsewhere
inline const QString Absent = QStringLiteral("X");    // not in the secret

// The letter that the guess text at position (0 to 3) earns against the
// secret. Texts compare exactly, never as numbers.
QString positionLetter(const Texts& secret, const QString& guess, int position);

// A guess is refused when a box is empty or two boxes hold the same text.
bool isRefused(const Texts& guess);

// A history line: the four texts joined by single blanks.
QString joinLine(const Texts& texts);

} // namespace game
