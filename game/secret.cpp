// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/secret.h"

namespace game {

Digits drawPass(platform::Random& random)
{
    // Reseeded on every pass, before its four draws.
    random.Randomize();
    Digits digits;
    for (int& digit : digits)
        digit = platform::Int(random.Rnd() * 6.0f);
    return digits;
}

bool allDifferent(const Digits& d)
{
    // For example, 1 0 4 2 passes, while 1 0 1 2 fails on d[2] == d[0].
    return d[1] != d[0] && d[2] != d[0] && d[3] != d[0] && d[2] != d[1] && d[3] != d[1] &&
           d[3] != d[2];
}

} // namespace game
