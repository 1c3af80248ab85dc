// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Renders the rules window's three figures on the current screen and saves
// them as PNG files, at the screen's pixel ratio, for the HiDPI test.
//
// Usage: figure_dump DIR   (writes DIR/figure1.png .. figure3.png and
// prints each figure's logical size and pixel ratio)
#include "forms/rules/figures.h"
#include "platform/application.h"

#include <cstdio>

int main(int argc, char* argv[])
{
    platform::Application app(argc, argv);
    if (argc < 2)
        return 2;
    const auto figures = forms::renderFigures();
    for (int i = 0; i < 3; ++i) {
        const QPixmap& figure = figures[std::size_t(i)];
        const QString path =
            QStringLiteral("%1/figure%2.png").arg(QString::fromLocal8Bit(argv[1])).arg(i + 1);
        if (!figure.save(path))
            return 1;
        std::printf("figure%d %gx%g %g\n", i + 1, figure.deviceIndependentSize().width(),
                    figure.deviceIndependentSize().height(), figure.devicePixelRatio());
    }
    return 0;
}
