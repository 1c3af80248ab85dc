// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/classicfont.h"

#include <QFontDatabase>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The classic family if installed, else its first stand-in that is: a
// family that is missing costs Qt a search through the fallbacks for every
// font asked for (some 5 % of the program's start-up here).
QString classicFamily()
{
    static const QString family = [] {
        const QString classic = QStringLiteral("MS Sans Serif");
        if (QFontDatabase::hasFamily(classic))
            return classic;
        const QStringList standIns = QFont::substitutes(classic);
        const auto installed =
            std::find_if(standIns.cbegin(), standIns.cend(),
                         [](const QString& f) { return QFontDatabase::hasFamily(f); });
        return installed != standIns.cend() ? *installed : classic;
    }();
    return family;
}

} // namespace

QFont classicFont(qreal points, bool bold)
{
    QFont font(classicFamily());
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    font.setBold(bold);
    return font;
}

} // namespace platform
