// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>

namespace platform {

// The program's QApplication: its identity, the classic default font, and
// the fatal-error path for anything thrown out of an event handler. The
// layouts are fixed in pixels, so the classic font holds whatever font the
// desktop's platform theme sets for applications (qt6ct and Plasma set it
// after the application has started).
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

protected:
    bool event(QEvent* event) override;
};

// The classic sans serif at the given point size, as pixels at 96 dpi so
// that text keeps its proportion to the fixed pixel layouts.
QFont classicFont(qreal points, bool bold = false);

} // namespace platform
