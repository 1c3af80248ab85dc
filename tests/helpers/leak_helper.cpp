// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Loses memory on purpose, in a program that otherwise starts and ends like
// the game on the window system it is given: the leak test checks that
// LeakSanitizer still reports a leak of ours past the suppressions of what
// the libraries below keep.
#include "platform/application.h"

#include <QTimer>

namespace {

char* volatile kept = nullptr;

[[gnu::noinline]] void loseMemoryOnPurpose()
{
    kept = new char[4096]();
    kept = nullptr;
}

} // namespace

int main(int argc, char* argv[])
{
    platform::Application app(argc, argv);
    loseMemoryOnPurpose();
    QTimer::singleShot(300, &app, &QCoreApplication::quit);
    return app.exec();
}
