// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/atspiguard.h"

#include "platform/atspireach.h"
#include "platform/logging.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QHash>
#include <QPointer>
#include <QXmlStreamReader>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace platform {

namespace {

// Where Qt's AT-SPI bridge serves every accessible object of the program,
// and the name of its connection to the accessibility bus.
const QString accessiblePath = u"/org/a11y/atspi/accessible"_s;
const QString a11yConnection = u"a11y"_s;
// Where the bridge registers itself (for the device event controller) and
// its cache, beside the objects it serves.
const QString bridgePaths[] = {u"/org/a11y/atspi/registry/deviceeventcontroller"_s,
                               u"/org/a11y/atspi/cache"_s};

constexpr auto propertiesInterface = "org.freedesktop.DBus.Properties"_L1;
constexpr auto introspectableInterface = "org.freedesktop.DBus.Introspectable"_L1;
constexpr auto accessibleInterface = "org.a11y.atspi.Accessible"_L1;
constexpr auto applicationInterface = "org.a11y.atspi.Application"_L1;
constexpr auto selectionInterface = "org.a11y.atspi.Selection"_L1;
constexpr auto tableInterface = "org.a11y.atspi.Table"_L1;
constexpr auto valueInterface = "org.a11y.atspi.Value"_L1;
constexpr auto actionInterface = "org.a11y.atspi.Action"_L1;
constexpr auto componentInterface = "org.a11y.atspi.Component"_L1;
constexpr auto editableTextInterface = "org.a11y.atspi.EditableText"_L1;
constexpr auto textInterfaceName = "org.a11y.atspi.Text"_L1;

// AT-SPI coordinate types: screen, window, parent.
constexpr uint windowCoordinates = 1;
constexpr uint lastCoordinateType = 2;
// The arguments that name a position in an object's text.
const QStringList textOffsetNames = {u"offset"_s,   u"startOffset"_s, u"endOffset"_s,
                                     u"startPos"_s, u"endPos"_s,      u"position"_s};
// AT-SPI text granularities: character, word, sentence, line, paragraph.
constexpr uint lastTextGranularity = 4;

// What the bridge declares of one D-Bus interface.
struct Method
{
    QString signature; // of the arguments a caller sends
    QStringList argumentNames;
};

struct Interface
{
    QHash<QString, Method> methods;
    QHash<QString, bool> properties; // name: writable
};

struct Refusal
{
    QDBusError::ErrorType type;
    QString text;
};

using Verdict = std::optional<Refusal>;

// The accessible object that the bridge serves at a path: the application
// at the root, otherwise the object with the path's number.
QAccessibleInterface* accessibleAt(const QString& path)
{
    if (path.size() <= accessiblePath.size())
        return nullptr;
    const QStringView id = QStringView(path).sliced(accessiblePath.size() + 1);
    if (id == "root"_L1)
        return QAccessible::queryAccessibleInterface(qApp);
    bool ok = false;
    const uint number = id.toUInt(&ok);
    return ok ? QAccessible::accessibleInterface(QAccessible::Id(number)) : nullptr;
}

// The interfaces named in an object's introspection data, in order.
QList<QStringView> interfaceNames(QStringView xml)
{
    static constexpr auto tag = "<interface name=\""_L1;
    QList<QStringView> names;
    for (qsizetype at = xml.indexOf(tag); at >= 0; at = xml.indexOf(tag, at)) {
        at += tag.size();
        const qsizetype end = xml.indexOf(u'"', at);
        if (end < 0)
            break;
        names << xml.sliced(at, end - at);
    }
    return names;
}

Verdict refuse(QDBusError::ErrorType type, const QString& text)
{
    return Refusal{type, text};
}

Verdict outside(const QString& name, int value, int limit)
{
    return refuse(QDBusError::InvalidArgs,
                  limit > 0 ? u"%1 %2 is not in 0..%3"_s.arg(name).arg(value).arg(limit - 1)
                            : u"%1 %2: there is none"_s.arg(name).arg(value));
}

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

// Calls that change something rather than read: whatever is not a Get,
// an Is or a Contains, and Set of a property.
bool isActing(const QDBusMessage& message)
{
    const QString& member = message.member();
    if (message.interface() == propertiesInterface)
        return member == "Set"_L1;
    return !member.startsWith("Get"_L1) && !member.startsWith("Is"_L1) &&
           !member.startsWith("Contains"_L1);
}

// The toolkit's search for the word or the sentence at an offset never ends
// when the offset is the end of a non-empty text (it steps past the end and
// waits to come back). There is no word there: the guard answers so itself.
// AT-SPI's boundary types 1 to 4 are word and sentence starts and ends; the
// granularities 1 and 2 are word and sentence.
bool asksWordAtTheEnd(QAccessibleInterface* object, const QDBusMessage& message)
{
    if (message.interface() != textInterfaceName || !object->textInterface())
        return false;
    const QList<QVariant> arguments = message.arguments();
    const uint unit = arguments.value(1).toUInt();
    const bool search = message.member() == "GetTextAtOffset"_L1     ? unit >= 1 && unit <= 4
                        : message.member() == "GetStringAtOffset"_L1 ? unit == 1 || unit == 2
                                                                     : false;
    const int count = object->textInterface()->characterCount();
    const int offset = arguments.value(0).toInt();
    return search && count > 0 && (offset == -1 || offset == count);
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
        if (message.interface() == editableTextInterface && atspi::isTypedWrite(message.member())) {
            const bool done = atspi::typeWrite(object, message.member(), message.arguments());
            connection.send(message.createReply(done));
            return true;
        }
        if (message.interface() == actionInterface && message.member() == "DoAction"_L1 &&
            atspi::actLater(object, message.arguments().at(0).toInt())) {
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
    Verdict judge(const QDBusMessage& message)
    {
        QAccessibleInterface* object = accessibleAt(message.path());
        if (!object || !object->isValid())
            return refuse(QDBusError::UnknownObject, u"No accessible object here"_s);
        const QStringList& declared = interfacesOf(message.path(), object);
        if (message.interface() == propertiesInterface) {
            if (Verdict refusal = judgeProperty(message, declared))
                return refusal;
            // The registry gives the application its id.
            if (message.member() == "Set"_L1 &&
                message.arguments().at(0).toString() == applicationInterface)
                return {};
            return isActing(message) ? judgeReach(object, message) : Verdict();
        }

        const auto interface = declared.contains(message.interface())
                                   ? m_interfaces.constFind(message.interface())
                                   : m_interfaces.constEnd();
        const auto method = interface != m_interfaces.constEnd()
                                ? interface->methods.constFind(message.member())
                                : QHash<QString, Method>::const_iterator();
        if (interface == m_interfaces.constEnd() || method == interface->methods.constEnd())
            return refuse(QDBusError::UnknownMethod,
                          u"No method %1.%2 here"_s.arg(message.interface(), message.member()));
        if (message.signature() != method->signature)
            return refuse(QDBusError::InvalidArgs,
                          u"%1 takes '%2', not '%3'"_s.arg(message.member(), method->signature,
                                                           message.signature()));
        // The bridge takes this call but its reply cannot be sent: the
        // caller would wait for it until it gave up.
        if (message.member() == "GetBoundedRanges"_L1)
            return refuse(QDBusError::UnknownMethod, u"GetBoundedRanges is not offered"_s);
        // The bridge takes this method for the Set of the property of the
        // same name and reads a third argument that the call does not have.
        if (message.interface() == valueInterface && message.member() == "SetCurrentValue"_L1)
            return refuse(QDBusError::UnknownMethod, u"Set the property CurrentValue instead"_s);
        if (Verdict refusal = judgeArguments(object, message, *method))
            return refusal;
        return isActing(message) ? judgeReach(object, message) : Verdict();
    }

    // An acting call goes through only where a person could do the same
    // now with the keyboard and the mouse.
    static Verdict judgeReach(QAccessibleInterface* object, const QDBusMessage& message)
    {
        const bool typing =
            message.interface() == editableTextInterface && atspi::isTypedWrite(message.member());
        if (const std::optional<QString> why = atspi::unreachable(object, typing))
            return refuse(QDBusError::AccessDenied, u"Not now: %1"_s.arg(*why));
        // Focus goes only where a click or Tab could put it.
        bool focusing =
            message.interface() == componentInterface && message.member() == "GrabFocus"_L1;
        if (message.interface() == actionInterface && message.member() == "DoAction"_L1 &&
            object->actionInterface()) {
            const QStringList names = object->actionInterface()->actionNames();
            const int index = message.arguments().at(0).toInt();
            focusing = index >= 0 && index < names.size() &&
                       names.at(index) == QAccessibleActionInterface::setFocusAction();
        }
        if (focusing && !atspi::takesFocus(object))
            return refuse(QDBusError::AccessDenied, u"Not now: it takes no focus"_s);
        return {};
    }

    // Get of a declared property, Set of a declared writable one.
    Verdict judgeProperty(const QDBusMessage& message, const QStringList& declared) const
    {
        const QString member = message.member();
        const bool get = member == "Get"_L1;
        if (!get && member != "Set"_L1)
            return refuse(QDBusError::UnknownMethod,
                          member == "GetAll"_L1 ? u"GetAll is not offered: Get each property"_s
                                                : u"No method %1 here"_s.arg(member));
        const QString signature = get ? u"ss"_s : u"ssv"_s;
        if (message.signature() != signature)
            return refuse(QDBusError::InvalidArgs,
                          u"%1 takes '%2', not '%3'"_s.arg(member, signature, message.signature()));
        const QList<QVariant> arguments = message.arguments();
        const QString interfaceName = arguments.at(0).toString();
        const QString property = arguments.at(1).toString();
        const auto interface = declared.contains(interfaceName)
                                   ? m_interfaces.constFind(interfaceName)
                                   : m_interfaces.constEnd();
        const auto writable = interface != m_interfaces.constEnd()
                                  ? interface->properties.constFind(property)
                                  : QHash<QString, bool>::const_iterator();
        if (interface == m_interfaces.constEnd() || writable == interface->properties.constEnd())
            return refuse(QDBusError::UnknownProperty,
                          u"No property %1.%2 here"_s.arg(interfaceName, property));
        if (!get && !*writable)
            return refuse(QDBusError::UnknownProperty,
                          u"%1.%2 is read-only"_s.arg(interfaceName, property));
        return {};
    }

    // Children, table cells and coordinates that the call names must exist:
    // the bridge looks them up without checking.
    static Verdict judgeArguments(QAccessibleInterface* object, const QDBusMessage& message,
                                  const Method& method)
    {
        const QString interface = message.interface();
        const QString member = message.member();
        const QList<QVariant> arguments = message.arguments();
        QAccessibleTableInterface* table = object->tableInterface();
        if (interface == tableInterface && !table)
            return refuse(QDBusError::UnknownMethod, u"No table here"_s);
        // A table's headers are looked up through its first cell.
        if (interface == tableInterface && member == "GetColumnHeader"_L1 && table->rowCount() == 0)
            return refuse(QDBusError::InvalidArgs, u"The table has no rows"_s);
        if (interface == tableInterface && member == "GetRowHeader"_L1 && table->columnCount() == 0)
            return refuse(QDBusError::InvalidArgs, u"The table has no columns"_s);

        for (qsizetype i = 0; i < method.argumentNames.size(); ++i) {
            const QString& name = method.argumentNames.at(i);
            if (name == "coord_type"_L1 || name == "coordType"_L1) {
                const uint type = arguments.at(i).toUInt();
                if (type > lastCoordinateType)
                    return refuse(QDBusError::InvalidArgs,
                                  u"Unknown coordinate type %1"_s.arg(type));
                if (type == windowCoordinates && !object->window())
                    return refuse(QDBusError::InvalidArgs, u"Not in a window yet"_s);
                continue;
            }
            if (name == "granularity"_L1) {
                const uint granularity = arguments.at(i).toUInt();
                if (granularity > lastTextGranularity)
                    return refuse(QDBusError::InvalidArgs,
                                  u"Unknown text granularity %1"_s.arg(granularity));
                continue;
            }
            // Text positions: the bridge walks every character between two
            // of them, and copies as much text as a length asks. -1 (the
            // end) is for reading; a caret, a selection or a write needs a
            // place in the text.
            if (textOffsetNames.contains(name)) {
                QAccessibleTextInterface* text = object->textInterface();
                const int count = text ? text->characterCount() : 0;
                const int offset = arguments.at(i).toInt();
                const int lowest = isActing(message) ? 0 : -1;
                if (offset < lowest || offset > count)
                    return refuse(
                        QDBusError::InvalidArgs,
                        u"%1 %2 is not in %3..%4"_s.arg(name).arg(offset).arg(lowest).arg(count));
                continue;
            }
            if (name == "length"_L1 && i > 0) {
                const int length = arguments.at(i).toInt();
                if (length < 0 || length > arguments.at(i - 1).toString().size())
                    return refuse(QDBusError::InvalidArgs,
                                  u"length %1 is not that of the text"_s.arg(length));
                continue;
            }
            int limit = -1;
            if (interface == accessibleInterface && name == "index"_L1)
                limit = object->childCount();
            else if (interface == selectionInterface && name == "childIndex"_L1)
                limit = object->childCount();
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
            else if (interface == selectionInterface && name == "selectedChildIndex"_L1)
                limit = object->selectionInterface()
                            ? object->selectionInterface()->selectedItemCount()
                            : 0;
#endif
            else if (interface == tableInterface && name == "row"_L1)
                limit = table->rowCount();
            else if (interface == tableInterface && (name == "column"_L1 || name == "col"_L1))
                limit = table->columnCount();
            else if (interface == tableInterface && name == "index"_L1)
                limit = member == "GetRowColumnExtentsAtIndex"_L1
                            ? table->rowCount() * table->columnCount()
                            : object->childCount();
            const int value = arguments.at(i).toInt();
            if (limit >= 0 && (value < 0 || value >= limit))
                return outside(name, value, limit);
        }
        return {};
    }

    // The interfaces the bridge declares for an object. They follow from
    // what the object is (its role, the interfaces it implements, whether it
    // is a widget or has a size), so they are asked of the bridge once per
    // kind of object: its introspection data is long, and a screen reader
    // makes dozens of calls for every key. Not per path: the toolkit hands
    // a gone object's number to the next new one.
    const QStringList& interfacesOf(const QString& path, QAccessibleInterface* object)
    {
        const quint64 kind = kindOf(object, path);
        const auto known = m_kinds.constFind(kind);
        if (known != m_kinds.constEnd())
            return *known;
        const QString xml = m_bridge->introspect(path);
        QStringList names;
        for (QStringView name : interfaceNames(xml))
            names << name.toString();
        for (const QString& name : std::as_const(names)) {
            if (!m_interfaces.contains(name)) {
                learn(xml);
                break;
            }
        }
        return *m_kinds.insert(kind, names);
    }

    static quint64 kindOf(QAccessibleInterface* object, const QString& path)
    {
        quint64 kind = quint64(object->role()) << 32;
        const bool widget = object->object() && object->object()->isWidgetType();
        const bool facets[] = {
            object->textInterface() != nullptr,
            object->editableTextInterface() != nullptr,
            object->valueInterface() != nullptr,
            object->actionInterface() != nullptr,
            object->tableInterface() != nullptr,
            object->tableCellInterface() != nullptr,
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
            object->selectionInterface() != nullptr,
#endif
            widget,
            // Whether it has a size matters only to what is not a widget
            // (and the geometry of a widget is the dearest thing asked here).
            !widget && object->rect().isEmpty(),
            path.endsWith(u"/root"_s),
        };
        for (const bool facet : facets)
            kind = (kind << 1) | quint64(facet);
        return kind;
    }

    // Learns the interfaces of an object's introspection data that are not
    // known yet. The bridge describes each interface the same way for every
    // object, so what is learnt once holds for all.
    void learn(const QString& xml)
    {
        // A run of interface elements, which the bus wraps in its node.
        QXmlStreamReader reader(u"<node>"_s + xml + u"</node>"_s);
        Interface* interface = nullptr;
        Method* method = nullptr;
        while (reader.readNext() != QXmlStreamReader::Invalid && !reader.atEnd()) {
            if (reader.isEndElement()) {
                if (reader.name() == "interface"_L1)
                    interface = nullptr;
                else if (reader.name() == "method"_L1)
                    method = nullptr;
                continue;
            }
            if (!reader.isStartElement())
                continue;
            const QXmlStreamAttributes attributes = reader.attributes();
            const QString name = attributes.value("name"_L1).toString();
            if (reader.name() == "interface"_L1) {
                if (m_interfaces.contains(name)) {
                    reader.skipCurrentElement();
                    continue;
                }
                interface = &m_interfaces[name];
            } else if (interface && reader.name() == "property"_L1) {
                interface->properties.insert(name,
                                             attributes.value("access"_L1).contains("write"_L1));
            } else if (interface && reader.name() == "method"_L1) {
                method = &interface->methods[name];
            } else if (method && reader.name() == "arg"_L1 &&
                       attributes.value("direction"_L1) != "out"_L1) {
                method->signature += attributes.value("type"_L1);
                method->argumentNames << name;
            }
        }
        // What the bridge answers but leaves out of its introspection:
        // GetInterfaces, which screen readers ask of every object, and
        // properties that newer bridges serve from what they know without
        // reading an argument (an older bridge answers them with an error).
        // Locale is not among them: Qt 6.8's bridge warns on stderr for it.
        if (m_interfaces.contains(accessibleInterface)) {
            Interface& accessible = m_interfaces[accessibleInterface];
            accessible.methods.insert(u"GetInterfaces"_s, {});
            if (!accessible.properties.contains(u"AccessibleId"_s))
                accessible.properties.insert(u"AccessibleId"_s, false);
        }
        if (m_interfaces.contains(applicationInterface) &&
            !m_interfaces[applicationInterface].properties.contains(u"AtspiVersion"_s))
            m_interfaces[applicationInterface].properties.insert(u"AtspiVersion"_s, false);
    }

    QPointer<QDBusVirtualObject> m_bridge;
    QHash<QString, Interface> m_interfaces;
    QHash<quint64, QStringList> m_kinds;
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

} // namespace platform
