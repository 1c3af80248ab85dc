// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/random.h"

#include <array>

namespace game {

using Digits = std::array<int, 4>;

// One draw pass: reseed from the timer, then Int(Rnd * 6) for positions 1 to
// 4, in that order.
Digits drawPass(platform::Random& random);

// Whether the four numbers differ, each pair compared once.
bool allDifferent(const Digits& digits);

// The random draw: passes until the four digits differ. onPass sees every
// pass, rejected ones included, as the secret boxes are written on each.
template <typename OnPass> Digits drawSecret(platform::Random& random, OnPass onPass)
{
    Digits digits;
    do {
        digits = drawPass(random);
        onPass(digits);
    } while (!allDifferent(digits));
    return digits;
}

} // namespace game
