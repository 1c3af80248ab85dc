// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/atspiguard.h"

#include <QAccessible>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QHash>
#include <QPointer>
#include <QVersionNumber>
#include <QXmlStreamReader>

namespace platform {

namespace {

// Where Qt's AT-SPI bridge serves every accessible object of the program,
// and the name of its connection to the accessibility bus.
const QString accessiblePath = QStringLiteral("/org/a11y/atspi/accessible");
const QString a11yConnection = QStringLiteral("a11y");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// Stands in front of the bridge at its path: a call whose arguments do not
// match the method's signature is answered with an error, every other call
// goes to the bridge unchanged.
class BridgeGuard : public QDBusVirtualObject
{
public:
    explicit BridgeGuard(QDBusVirtualObject* bridge) : m_bridge(bridge) {}

    QString introspect(const QString& path) const override
    {
        return m_bridge ? m_bridge->introspect(path) : QString();
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (!m_bridge)
            return false;
        const QString refusal = refusalOf(message);
        if (!refusal.isEmpty()) {
            connection.send(message.createErrorReply(QDBusError::InvalidArgs, refusal));
            return true;
        }
        return m_bridge->handleMessage(message, connection);
    }

private:
    // Why the call cannot be handed to the bridge, or "" when it can.
    QString refusalOf(const QDBusMessage& message)
    {
        const QString method = message.interface() + u'.' + message.member();
        if (message.interface() == propertiesInterface) {
            // The bridge answers Get and Set only, and reads two arguments
            // for every call of this interface.
            if (message.member() == QLatin1String("GetAll"))
                return QStringLiteral("GetAll is not supported here: ask each property with Get");
            return expect(message, message.member() == QLatin1String("Get") ? QStringLiteral("ss")
                                   : message.member() == QLatin1String("Set")
                                       ? QStringLiteral("ssv")
                                       : QString());
        }
        // Taken by the bridge but never answered: the caller would wait.
        if (method == QLatin1String("org.a11y.atspi.Text.GetBoundedRanges"))
            return QStringLiteral("GetBoundedRanges is not supported here");
        learnSignatures(message.path());
        const auto known = m_methods.constFind(method);
        if (known == m_methods.constEnd())
            return {}; // the bridge answers what it does not know with an error
        const QString refusal = expect(message, known->signature);
        if (!refusal.isEmpty() || message.interface() != QLatin1String("org.a11y.atspi.Table"))
            return refusal;
        return outsideTable(message, known->argumentNames);
    }

    // The bridge looks up table cells without checking the row and column.
    static QString outsideTable(const QDBusMessage& message, const QStringList& names)
    {
        QAccessibleInterface* object = accessibleAt(message.path());
        QAccessibleTableInterface* table = object ? object->tableInterface() : nullptr;
        if (!table)
            return QStringLiteral("No table here");
        const QList<QVariant> arguments = message.arguments();
        for (qsizetype i = 0; i < names.size() && i < arguments.size(); ++i) {
            const int value = arguments.at(i).toInt();
            const int limit = names.at(i) == QLatin1String("row")      ? table->rowCount()
                              : names.at(i) == QLatin1String("column") ? table->columnCount()
                              : names.at(i) == QLatin1String("index")
                                  ? table->rowCount() * table->columnCount()
                                  : -1;
            if (limit >= 0 && (value < 0 || value >= limit))
                return QStringLiteral("%1 %2 is outside the table").arg(names.at(i)).arg(value);
        }
        return {};
    }

    // The accessible object that the bridge serves at a path: the
    // application at the root, otherwise the object with the path's number.
    static QAccessibleInterface* accessibleAt(const QString& path)
    {
        const QString id = path.section(u'/', -1);
        if (id == QLatin1String("root"))
            return QAccessible::queryAccessibleInterface(qApp);
        bool ok = false;
        const uint number = id.toUInt(&ok);
        return ok ? QAccessible::accessibleInterface(QAccessible::Id(number)) : nullptr;
    }

    static QString expect(const QDBusMessage& message, const QString& signature)
    {
        if (signature.isNull())
            return QStringLiteral("Unknown method %1").arg(message.member());
        if (message.signature() == signature)
            return {};
        return QStringLiteral("%1 takes arguments '%2', not '%3'")
            .arg(message.member(), signature, message.signature());
    }

    // The argument signatures of the methods the bridge describes for an
    // object, learnt once per interface from its introspection data.
    void learnSignatures(const QString& path)
    {
        // A run of interface elements, which the bus wraps in its node.
        QXmlStreamReader xml(QLatin1String("<node>") + m_bridge->introspect(path) +
                             QLatin1String("</node>"));
        QString interface;
        QString method;
        Method arguments;
        while (!xml.atEnd()) {
            xml.readNext();
            const auto name = xml.name();
            if (xml.isStartElement() && name == QLatin1String("interface")) {
                interface = xml.attributes().value(QLatin1String("name")).toString();
                if (m_learnt.contains(interface)) {
                    xml.skipCurrentElement();
                    interface.clear();
                }
            } else if (xml.isEndElement() && name == QLatin1String("interface")) {
                if (!interface.isEmpty())
                    m_learnt.insert(interface);
                interface.clear();
            } else if (!interface.isEmpty() && name == QLatin1String("method")) {
                if (xml.isStartElement()) {
                    method = xml.attributes().value(QLatin1String("name")).toString();
                    arguments = {QLatin1String(""), {}};
                } else {
                    m_methods.insert(interface + u'.' + method, arguments);
                    method.clear();
                }
            } else if (!method.isEmpty() && xml.isStartElement() && name == QLatin1String("arg")) {
                const auto attributes = xml.attributes();
                if (attributes.value(QLatin1String("direction")) != QLatin1String("out")) {
                    arguments.signature += attributes.value(QLatin1String("type"));
                    arguments.argumentNames << attributes.value(QLatin1String("name")).toString();
                }
            }
        }
    }

    struct Method
    {
        QString signature;
        QStringList argumentNames;
    };

    QPointer<QDBusVirtualObject> m_bridge;
    QHash<QString, Method> m_methods;
    QSet<QString> m_learnt;
};

// Puts the guard in front of the bridge once the bridge has registered its
// objects, which it does right after it turns accessibility on.
void guardBridge()
{
    QDBusConnection connection(a11yConnection);
    if (!connection.isConnected())
        return;
    auto* bridge = qobject_cast<QDBusVirtualObject*>(connection.objectRegisteredAt(accessiblePath));
    if (!bridge || dynamic_cast<BridgeGuard*>(bridge))
        return;
    auto* guard = new BridgeGuard(bridge);
    guard->setParent(bridge); // goes when the bridge goes
    connection.unregisterObject(accessiblePath);
    connection.registerVirtualObject(accessiblePath, guard, QDBusConnection::SubPath);
}

class ActivationWatch : public QAccessible::ActivationObserver
{
public:
    void accessibilityActiveChanged(bool active) override
    {
        if (active)
            QMetaObject::invokeMethod(qApp, guardBridge, Qt::QueuedConnection);
    }
};

} // namespace

void installAtSpiGuard()
{
    // Later bridges check the arguments themselves.
    if (QVersionNumber::fromString(QString::fromLatin1(qVersion())) >= QVersionNumber(6, 7))
        return;
    static ActivationWatch watch;
    QAccessible::installActivationObserver(&watch);
    if (QAccessible::isActive())
        QMetaObject::invokeMethod(qApp, guardBridge, Qt::QueuedConnection);
}

} // namespace platform
