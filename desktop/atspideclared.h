// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "desktop/atspiverdict.h"

#include <QHash>
#include <QStringList>

class QDBusVirtualObject;

namespace desktop::atspi {

// A method as the bridge declares it.
struct Method
{
    QString signature; // of the arguments a caller sends
    QStringList argumentNames;
};

// What Qt's bridge declares in its introspection data for the objects it
// serves, and whether a call keeps to it: a method of one of the object's
// interfaces with exactly the declared arguments, Get of a declared
// property, Set of a declared writable one.
class Declarations
{
public:
    // Judges the call on the object at its path; when it keeps to what the
    // bridge declares, `called` is its method (nullptr for a property).
    Verdict judge(const QDBusMessage& message, QAccessibleInterface* object,
                  QDBusVirtualObject& bridge, const Method*& called);

private:
    struct Interface
    {
        QHash<QString, Method> methods;
        QHash<QString, bool> properties; // name: writable
    };

    Verdict judgeProperty(const QDBusMessage& message, const QStringList& declared) const;
    const QStringList& interfacesOf(const QString& path, QAccessibleInterface* object,
                                    QDBusVirtualObject& bridge);
    void learn(const QString& xml);

    QHash<QString, Interface> m_interfaces;
    QHash<quint64, QStringList> m_kinds;
};

} // namespace desktop::atspi
