// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cmath>
#include <cstdint>
#include <functional>

namespace platform {

// The program's random source: a running generator state that Randomize
// stirs with the current timer reading. Because the reading is mixed into the
// state rather than replacing it, two reseeds within one timer tick still
// lead to different sequences.
class Random
{
public:
    using Timer = std::function<std::uint64_t()>;

    // The system timer: nanoseconds of the steady clock.
    static std::uint64_t systemTimer();

    explicit Random(Timer timer = systemTimer, std::uint64_t state = 0);

    void Randomize();
    // The next single-precision number, uniform in [0, 1).
    float Rnd();

private:
    Timer m_timer;
    std::uint64_t m_state;
};

// Integer part, rounding towards minus infinity.
inline int Int(float x)
{
    return static_cast<int>(std::floor(x));
}

} // namespace platform
