// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/atspiverdict.h"

#include <QAccessible>
#include <QApplication>
#include <QDBusMessage>

using namespace Qt::Literals::StringLiterals;

namespace desktop::atspi {

QAccessibleInterface* accessibleAt(const QString& path)
{
    // For /org/a11y/atspi/accessible/42 the character after the base path is skipped as the
    // separator, leaving "42", the unique id of an object; "root" gives the application.
    if (path.size() <= accessiblePath.size())
        return nullptr;
    const QStringView id = QStringView(path).sliced(accessiblePath.size() + 1);
    if (id == "root"_L1)
        return QAccessible::queryAccessibleInterface(qApp);
    bool ok = false;
    const uint number = id.toUInt(&ok);
    return ok ? QAccessible::accessibleInterface(QAccessible::Id(number)) : nullptr;
}

bool isActing(const QDBusMessage& message)
{
    const QString& member = message.member();
    // Judged by name alone: on Properties only Set acts; elsewhere GrabFocus and DoAction act
    // while GetText and IsVisible do not.
    if (message.interface() == propertiesInterface)
        return member == "Set"_L1;
    return !member.startsWith("Get"_L1) && !member.startsWith("Is"_L1) &&
           !member.startsWith("Contains"_L1);
}

} // namespace desktop::atspi
