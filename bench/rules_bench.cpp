// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Cost of the rules window: its first opening from the main window (the
// three figures rendered included), then the figures alone, offscreen.
#include "forms/main/form1.h"
#include "forms/rules/figures.h"
#include "platform/application.h"
#include "platform/random.h"

#include <QAction>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::Application app(argc, argv);
    platform::Random random;
    Form1 form(random, [] { return true; });
    form.show();
    if (!QTest::qWaitForWindowActive(&form))
        return 1;

    QElapsedTimer timer;
    timer.start();
    form.findChild<QAction*>(QStringLiteral("rules"))->trigger();
    const double firstOpening = timer.nsecsElapsed() / 1e6;
    std::printf("rules window, first opening:      %8.2f ms (figures included)\n", firstOpening);

    std::vector<qint64> samples;
    for (int i = 0; i < 21; ++i) {
        timer.start();
        const auto figures = forms::renderFigures();
        samples.push_back(timer.nsecsElapsed());
    }
    std::nth_element(samples.begin(), samples.begin() + 10, samples.end());
    std::printf("three figures rendered:           median %6.2f ms (21 runs)\n", samples[10] / 1e6);
    return 0;
}
