// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/scoring.h"

namespace game {

QString positionLetter(const Texts& secret, const QString& guess, int position)
{
    // The exact position is checked first. Against secret 1 0 4 2, guess "4" earns Right at
    // position 2, Misplaced at position 0, and "5" earns Absent anywhere.
    if (guess == secret[position])
        return Right;
    for (int other = 0; other < 4; ++other) {
        if (other != position && guess == secret[other])
            return Misplaced;
    }
    return Absent;
}

bool isRefused(const Texts& guess)
{
    for (int i = 0; i < 4; ++i) {
        // For example, "1" "" "4" "2" is refused at i = 1 before any comparison.
        if (guess[i].isEmpty())
            return true;
        for (int j = i + 1; j < 4; ++j) {
            if (guess[i] == guess[j])
                return true;
        }
    }
    return false;
}

QString joinLine(const Texts& texts)
{
    // For example, 1 0 4 2 becomes "1 0 4 2".
    return texts[0] + u' ' + texts[1] + u' ' + texts[2] + u' ' + texts[3];
}

} // namespace game
