// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/windowsystem.h"

#include <QByteArray>
#include <QList>

namespace platform {

namespace {

// The variables chooseWindowSystem set.
QList<const char*>& chosen()
{
    // Holds the names passed to choose; every caller here passes a string literal.
    static QList<const char*> variables;
    return variables;
}

void choose(const char* variable, const QByteArray& value)
{
    qputenv(variable, value);
    chosen() << variable;
}

} // namespace

void chooseWindowSystem()
{
    // Either sign of a Wayland session counts; otherwise, or when the user set QT_QPA_PLATFORM,
    // nothing is set and the list stays empty.
    const bool wayland =
        qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
    if (!wayland || qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    // DISPLAY being set means XWayland is available, so xcb is chosen and the decoration variable
    // is left alone.
    if (qEnvironmentVariableIsSet("DISPLAY")) {
        choose("QT_QPA_PLATFORM", QByteArrayLiteral("xcb"));
        return;
    }
    if (!qEnvironmentVariableIsSet("QT_WAYLAND_DISABLE_WINDOWDECORATION"))
        choose("QT_WAYLAND_DISABLE_WINDOWDECORATION", QByteArrayLiteral("1"));
}

QList<const char*> windowSystemChoice()
{
    return chosen();
}

} // namespace platform
