// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/atspideclared.h"

#include <QAccessible>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QXmlStreamReader>

using namespace Qt::Literals::StringLiterals;

namespace desktop::atspi {

namespace {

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

// What decides the interfaces the bridge declares for an object.
quint64 kindOf(QAccessibleInterface* object, const QString& path)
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

} // namespace

Verdict Declarations::judge(const QDBusMessage& message, QAccessibleInterface* object,
                            QDBusVirtualObject& bridge, const Method*& called)
{
    called = nullptr;
    const QStringList& declared = interfacesOf(message.path(), object, bridge);
    if (message.interface() == propertiesInterface)
        return judgeProperty(message, declared);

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
    called = &*method;
    return {};
}

// Get of a declared property, Set of a declared writable one.
Verdict Declarations::judgeProperty(const QDBusMessage& message, const QStringList& declared) const
{
    const QString member = message.member();
    const bool get = member == "Get"_L1;
    if (!get && member != "Set"_L1)
        return refuse(QDBusError::UnknownMethod, member == "GetAll"_L1
                                                     ? u"GetAll is not offered: Get each property"_s
                                                     : u"No method %1 here"_s.arg(member));
    const QString signature = get ? u"ss"_s : u"ssv"_s;
    if (message.signature() != signature)
        return refuse(QDBusError::InvalidArgs,
                      u"%1 takes '%2', not '%3'"_s.arg(member, signature, message.signature()));
    const QList<QVariant> arguments = message.arguments();
    const QString interfaceName = arguments.at(0).toString();
    const QString property = arguments.at(1).toString();
    const auto interface = declared.contains(interfaceName) ? m_interfaces.constFind(interfaceName)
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

// The interfaces the bridge declares for an object. They follow from what
// the object is (its role, the interfaces it implements, whether it is a
// widget or has a size), so they are asked of the bridge once per kind of
// object: its introspection data is long, and a screen reader makes dozens
// of calls for every key. Not per path: the toolkit hands a gone object's
// number to the next new one.
const QStringList& Declarations::interfacesOf(const QString& path, QAccessibleInterface* object,
                                              QDBusVirtualObject& bridge)
{
    const quint64 kind = kindOf(object, path);
    const auto known = m_kinds.constFind(kind);
    if (known != m_kinds.constEnd())
        return *known;
    const QString xml = bridge.introspect(path);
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

// Learns the interfaces of an object's introspection data that are not
// known yet. The bridge describes each interface the same way for every
// object, so what is learnt once holds for all.
void Declarations::learn(const QString& xml)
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
            interface->properties.insert(name, attributes.value("access"_L1).contains("write"_L1));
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

} // namespace desktop::atspi
