// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/random.h"

#include <chrono>

namespace platform {

namespace {

// SplitMix64's finaliser: a bijective mix with good avalanche.
std::uint64_t mix(std::uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

constexpr std::uint64_t golden = 0x9e3779b97f4a7c15ULL;

} // namespace

std::uint64_t Random::systemTimer()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

Random::Random(Timer timer, std::uint64_t state) : m_timer(std::move(timer)), m_state(state)
{}

void Random::Randomize()
{
    m_state = mix(m_state + golden) ^ mix(m_timer());
}

float Random::Rnd()
{
    m_state += golden;
    // 24 random bits scaled by 2^-24: exactly representable as a float, so
    // the result is strictly below 1.
    const auto bits = static_cast<std::uint32_t>(mix(m_state) >> 40);
    return static_cast<float>(bits) * 0x1p-24f;
}

} // namespace platform
