// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/atspiguard.h"

#include "desktop/atspiarguments.h"
#include "desktop/atspideclared.h"
#include "desktop/atspireach.h"
#include "desktop/atspiverdict.h"
#include "desktop/logging.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace desktop {

namespace {

using namespace atspi;

// The name of the bridge's connection to the accessibility bus.
const QString a11yConnection = u"a11y"_s;
// Where the bridge registers itself (for the device event controller) and
// its cache, beside the objects it serves.
const QString bridgePaths[] = {u"/org/a11y/atspi/registry/deviceeventcontroller"_s,
                               u"/org/a11y/atspi/cache"_s};

// The bridge's object that serves the accessible objects: a child of the
// bridge, which is registered at the paths above. Found once the bridge has
// made it; the guard then stands at its path instead.
QDBusVirtualObject* findBridge(const QDBusConnection& connection, const QObject* guard)
{
    for (const QString& path : bridgePaths) {
        const QObject* registered = connection.objectRegisteredAt(path);
        const QObject* owners[] = {registered, registered ? registered->parent() : nullptr};
        for (const QObject* owner : owners) {
            if (!owner)
                continue;
            const auto children =
                owner->findChildren<QDBusVirtualObject*>(Qt::FindDirectChildrenOnly);
            for (QDBusVirtualObject* child : children)
                if (child != guard)
                    return child;
        }
    }
    return nullptr;
}

// Stands in front of the bridge at its path and hands it only the calls
// that its introspection declares, with arguments that reach something
// that exists, and acting calls only where a person could act; every other
// call gets an error here.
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
        // QtDBus answers an introspection itself, from introspect() above.
        if (message.member() == "Introspect"_L1 && message.signature().isEmpty() &&
            (message.interface().isEmpty() || message.interface() == introspectableInterface))
            return false;
        if (!m_bridge)
            m_bridge = findBridge(connection, this);
        const Verdict refusal =
            m_bridge ? judge(message)
                     : refuse(QDBusError::Failed, u"The accessibility bridge is not ready"_s);
        if (refusal) {
            qCInfo(lcA11y).noquote() << "refused" << message.interface() + u'.' + message.member()
                                     << u"(%1)"_s.arg(message.signature()) << "on" << message.path()
                                     << "from" << message.service() << "-" << refusal->text;
            connection.send(message.createErrorReply(refusal->type, refusal->text));
            return true;
        }
        QAccessibleInterface* object = accessibleAt(message.path());
        if (asksWordAtTheEnd(object, message)) {
            const int end = object->textInterface()->characterCount();
            connection.send(message.createReply(QVariantList{QString(), end, end}));
            return true;
        }
        // Text writes are typed into the box, as a person types them.
        if (message.interface() == editableTextInterface && isTypedWrite(message.member())) {
            const bool done = typeWrite(object, message.member(), message.arguments());
            connection.send(message.createReply(done));
            return true;
        }
        if (message.interface() == actionInterface && message.member() == "DoAction"_L1 &&
            actLater(object, message.arguments().at(0).toInt())) {
            connection.send(message.createReply(true));
            return true;
        }
        const bool handled = m_bridge->handleMessage(message, connection);
        // The bridge takes a new application id without replying: the
        // caller would wait for its reply until it gave up.
        if (handled && message.interface() == propertiesInterface && message.member() == "Set"_L1 &&
            message.arguments().at(0).toString() == applicationInterface)
            connection.send(message.createReply());
        return handled;
    }

private:
    // What the bridge declares, then what the arguments name, then (for a
    // call that acts) whether a person could do the same now.
    Verdict judge(const QDBusMessage& message)
    {
        QAccessibleInterface* object = accessibleAt(message.path());
        if (!object || !object->isValid())
            return refuse(QDBusError::UnknownObject, u"No accessible object here"_s);
        const Method* method = nullptr;
        if (Verdict refusal = m_declarations.judge(message, object, *m_bridge, method))
            return refusal;
        if (message.interface() == propertiesInterface) {
            // The registry gives the application its id.
            if (message.member() == "Set"_L1 &&
                message.arguments().at(0).toString() == applicationInterface)
                return {};
            return isActing(message) ? judgeReach(object, message) : Verdict();
        }
        // The bridge takes this call but its reply cannot be sent: the
        // caller would wait for it until it gave up.
        if (message.member() == "GetBoundedRanges"_L1)
            return refuse(QDBusError::UnknownMethod, u"GetBoundedRanges is not offered"_s);
        // The bridge takes this method for the Set of the property of the
        // same name and reads a third argument that the call does not have.
        if (message.interface() == valueInterface && message.member() == "SetCurrentValue"_L1)
            return refuse(QDBusError::UnknownMethod, u"Set the property CurrentValue instead"_s);
        if (Verdict refusal = judgeArguments(object, message, method->argumentNames))
            return refusal;
        return isActing(message) ? judgeReach(object, message) : Verdict();
    }

    QPointer<QDBusVirtualObject> m_bridge;
    Declarations m_declarations;
};
// Puts the guard at the bridge's path. Called as accessibility turns on,
// before the bridge registers there: the bridge's own registration then
// fails, and no call can reach the bridge but through the guard, from the
// first one on. QtDBus picks the object that takes a call as the call
// arrives, so a guard put in front of a registered bridge would leave the
// calls that arrived meanwhile to the bridge: that is done only where the
// bridge turned on before the guard was installed.
void guardBridge()
{
    QDBusConnection connection(a11yConnection);
    if (!connection.isConnected())
        return;
    QObject* registered = connection.objectRegisteredAt(accessiblePath);
    if (dynamic_cast<BridgeGuard*>(registered))
        return;
    auto* bridge = qobject_cast<QDBusVirtualObject*>(registered);
    if (registered && !bridge)
        return;
    auto* guard = new BridgeGuard(bridge);
    guard->setParent(qApp);
    if (bridge)
        connection.unregisterObject(accessiblePath);
    if (!connection.registerVirtualObject(accessiblePath, guard, QDBusConnection::SubPath)) {
        delete guard;
        return;
    }
    qCInfo(lcA11y) << "guard installed" << (bridge ? "in front of" : "before") << "Qt" << qVersion()
                   << "AT-SPI bridge on" << connection.baseService();
}

class ActivationWatch : public QAccessible::ActivationObserver
{
public:
    // Runs as the bridge turns on, just before it registers its objects.
    // The queued call covers a bus connection made after this.
    void accessibilityActiveChanged(bool active) override
    {
        if (!active)
            return;
        guardBridge();
        QMetaObject::invokeMethod(qApp, guardBridge, Qt::QueuedConnection);
    }
};

} // namespace

void installAtSpiGuard()
{
    static ActivationWatch watch;
    QAccessible::installActivationObserver(&watch);
    if (QAccessible::isActive())
        QMetaObject::invokeMethod(qApp, guardBridge, Qt::QueuedConnection);
}

} // namespace desktop
