// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDBusError>
#include <QString>

#include <optional>

class QAccessibleInterface;
class QDBusMessage;

// What the parts of the accessibility bus guard share: the names of the
// bus interfaces they judge, and the verdict each part gives on a call.
namespace desktop::atspi {

// Where Qt's AT-SPI bridge serves every accessible object of the program.
inline const QString accessiblePath = QStringLiteral("/org/a11y/atspi/accessible");

inline constexpr QLatin1String propertiesInterface("org.freedesktop.DBus.Properties");
inline constexpr QLatin1String introspectableInterface("org.freedesktop.DBus.Introspectable");
inline constexpr QLatin1String accessibleInterface("org.a11y.atspi.Accessible");
inline constexpr QLatin1String applicationInterface("org.a11y.atspi.Application");
inline constexpr QLatin1String selectionInterface("org.a11y.atspi.Selection");
inline constexpr QLatin1String tableInterface("org.a11y.atspi.Table");
inline constexpr QLatin1String valueInterface("org.a11y.atspi.Value");
inline constexpr QLatin1String actionInterface("org.a11y.atspi.Action");
inline constexpr QLatin1String componentInterface("org.a11y.atspi.Component");
inline constexpr QLatin1String editableTextInterface("org.a11y.atspi.EditableText");
inline constexpr QLatin1String textInterfaceName("org.a11y.atspi.Text");

// Why a call is refused: the D-Bus error its caller gets.
struct Refusal
{
    QDBusError::ErrorType type;
    QString text;
};

// A refusal, or nothing when the call may go on.
using Verdict = std::optional<Refusal>;

inline Verdict refuse(QDBusError::ErrorType type, const QString& text)
{
    return Refusal{type, text};
}

// The accessible object that the bridge serves at a path: the application
// at the root, otherwise the object with the path's number.
QAccessibleInterface* accessibleAt(const QString& path);

// Calls that change something rather than read: whatever is not a Get,
// an Is or a Contains, and Set of a property.
bool isActing(const QDBusMessage& message);

} // namespace desktop::atspi
