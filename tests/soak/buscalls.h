// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <random>

// Random calls on the accessibility bus to the program's own objects, as any
// client of that bus may send them: through the bus, to the name under which
// the program's accessibility bridge is on it. The calls are drawn from the
// names the bridge dispatches on and from each object's introspection, on
// every object of every window, well-formed and malformed, acting and
// reading, with valid, boundary and wrong arguments.
class BusCalls
{
public:
    struct Call
    {
        QString path;
        QString interface;
        QString member;
        QVariantList arguments;

        QString text() const;
    };

    struct Outcome
    {
        bool answered = false; // a reply or an error came back in time
        bool failed = false;   // that was an error
        QString text;          // what came back, for the trace
    };

    // Connects to the accessibility bus at address; false when it cannot.
    bool connect(const QString& address);
    // Waits until the program's bridge serves its objects there.
    bool waitForProgram(int timeoutMs);

    Call draw(std::mt19937_64& rng);
    // Sends the call and waits for its answer, at most timeoutMs.
    Outcome send(const Call& call, int timeoutMs);

private:
    struct Method
    {
        QString signature;
        QStringList argumentNames;
    };
    struct Shape
    {
        QHash<QString, QHash<QString, Method>> methods;     // interface: name: method
        QHash<QString, QHash<QString, QString>> properties; // interface: name: type
    };

    QStringList paths();
    const Shape& shapeOf(const QString& path);
    QVariant value(QChar type, const QString& argumentName, std::mt19937_64& rng);
    QVariantList wrongArguments(std::mt19937_64& rng);

    QDBusConnection m_connection{QString()};
    QString m_program;
    QHash<QString, Shape> m_shapes;
    QStringList m_paths;
    QStringList m_actionable; // objects with actions or editable text
    int m_drawn = 0;
};
