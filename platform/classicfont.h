// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>

namespace platform {

// The classic sans serif at the given point size, as pixels at 96 dpi so
// that text keeps its proportion to the fixed pixel layouts. Where the
// classic font is missing, a sans serif of close metrics stands in (the
// first installed of the substitutes Application installs, fixed at the
// first call, which needs the application).
QFont classicFont(qreal points, bool bold = false);

} // namespace platform
