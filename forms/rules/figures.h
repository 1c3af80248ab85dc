// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPixmap>

#include <array>
#include <functional>

class Form1;

namespace forms {

// Pictures of the whole main window, caption bar included, in the three
// states the rules describe: a game with the secret 1 0 4 2 at its start,
// after six guesses, and won with the seventh. A real main window is put in
// each state through its own handlers and rendered, so the pictures always
// match the window.
// inspect, when given, sees the window just before each picture is taken.
using FigureInspector = std::function<void(int figure, Form1& form)>;
std::array<QPixmap, 3> renderFigures(const FigureInspector& inspect = {});

} // namespace forms
