// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soak/buscalls.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QTimer>
#include <QXmlStreamReader>

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {

// Object paths are this prefix plus a decimal QAccessible unique id, as paths() builds them and
// draw() forges them; root is listed first by paths() and is where waitForProgram asks for the
// Name.
const QString prefix = u"/org/a11y/atspi/accessible/"_s;
const QString root = u"/org/a11y/atspi/accessible/root"_s;
const QString properties = u"org.freedesktop.DBus.Properties"_s;

// Names the bridge answers without declaring them, or takes for something
// else, beside the Get and Set of every declared property called as methods.
const QStringList undeclared = {
    u"GetBoundedRanges"_s,
    u"GetRangeExtents"_s,
    u"SetCurrentValue"_s,
    u"GetAccessibleId"_s,
    u"GetHelpText"_s,
    u"GetInterfaces"_s,
    u"GetLocale"_s,
    u"GetAtspiVersion"_s,
    u"ScrollSubstringTo"_s,
    u"GetStringAtOffset"_s,
    u"GetRowColumnExtentsAtIndex"_s,
    u"DoAction"_s,
    u"SetTextContents"_s,
    u"GrabFocus"_s,
    u"SelectAll"_s,
};
// The interface names used for any string argument named interface_name, for the optional argument
// of bare Properties calls, and as the interface of the malformed calls, whether or not the object
// has it.
const QStringList interfaces = {
    u"org.a11y.atspi.Accessible"_s,   u"org.a11y.atspi.Action"_s,
    u"org.a11y.atspi.Application"_s,  u"org.a11y.atspi.Component"_s,
    u"org.a11y.atspi.EditableText"_s, u"org.a11y.atspi.Selection"_s,
    u"org.a11y.atspi.Table"_s,        u"org.a11y.atspi.TableCell"_s,
    u"org.a11y.atspi.Text"_s,         u"org.a11y.atspi.Value"_s,
};

// Uniform pick of one element. The list must not be empty, since the range would be (0, -1); every
// caller either checks isEmpty or passes a list built non-empty.
template <typename T> const T& any(const QList<T>& list, std::mt19937_64& rng)
{
    return list.at(std::uniform_int_distribution<qsizetype>(0, list.size() - 1)(rng));
}

// The program handles the call meanwhile, in this thread. The reply, or the
// error that QtDBus makes when the time is up, wakes the wait through the
// watcher; the timer wakes it anyway now and then.
void waitFor(const QDBusPendingCall& pending)
{
    const QDBusPendingCallWatcher watcher(pending);
    // At most 50 ms pass before isFinished is read again, even if no other event arrives.
    QTimer wake;
    wake.start(50);
    while (!watcher.isFinished())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Uniform integer in 0..count-1, so count must be at least 1; pick(2) is a fair coin, pick(100) a
// percentage.
int pick(int count, std::mt19937_64& rng)
{
    return std::uniform_int_distribution<int>(0, count - 1)(rng);
}

} // namespace

// Short form for the trace: variants as <value>, strings quoted and cut to 12 characters, the
// interface's last dotted part and the path's last segment, e.g. "Action.DoAction(0) on 17".
QString BusCalls::Call::text() const
{
    QStringList shown;
    for (const QVariant& argument : arguments) {
        if (argument.userType() == qMetaTypeId<QDBusVariant>())
            shown << u"<%1>"_s.arg(argument.value<QDBusVariant>().variant().toString());
        else if (argument.userType() == QMetaType::QString)
            shown << u"\"%1\""_s.arg(argument.toString().left(12));
        else
            shown << argument.toString();
    }
    return u"%1.%2(%3) on %4"_s.arg(interface.section(u'.', -1), member, shown.join(u", "),
                                    path.section(u'/', -1));
}

bool BusCalls::connect(const QString& address)
{
    // A connection of its own named "soak-client", apart from the one named "a11y" that
    // waitForProgram looks up, so calls travel through the bus like any other client's.
    m_connection = QDBusConnection::connectToBus(address, u"soak-client"_s);
    return m_connection.isConnected();
}

// Polls for up to timeoutMs, succeeding only once root answers a Get of its Name without an error;
// an error or no answer keeps it waiting.
bool BusCalls::waitForProgram(int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        // Looked up anew on each pass, since that connection may not exist yet.
        QDBusConnection a11y(u"a11y"_s);
        if (a11y.isConnected() && a11y.objectRegisteredAt(u"/org/a11y/atspi/accessible"_s)) {
            // Set before the Get, because send addresses every call to m_program.
            m_program = a11y.baseService();
            const Outcome named = send(
                {root, properties, u"Get"_s, {u"org.a11y.atspi.Accessible"_s, u"Name"_s}}, 3000);
            if (named.answered && !named.failed)
                return true;
        }
        // Lets this thread's event loop run for up to 50 ms, so the program can get its objects on
        // the bus meanwhile.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return false;
}

// Every object of every window, the hidden ones included, as the bridge
// names them.
QStringList BusCalls::paths()
{
    // Walks the tree depth first from the application object, taking the last queued object each
    // time; the 800 limit is checked per parent, so the list may pass it by one object's children.
    QStringList found{root};
    QList<QAccessibleInterface*> todo{QAccessible::queryAccessibleInterface(qApp)};
    while (!todo.isEmpty() && found.size() < 800) {
        QAccessibleInterface* object = todo.takeLast();
        for (int i = 0, count = object->childCount(); i < count; ++i) {
            QAccessibleInterface* child = object->child(i);
            if (!child || !child->isValid())
                continue;
            // The same path form that callOnTheBus parses back into an id.
            found << prefix + QString::number(QAccessible::uniqueId(child));
            // m_actionable only grows here, so draw clears it before calling paths().
            if (child->actionInterface() || child->editableTextInterface())
                m_actionable << found.back();
            todo << child;
        }
    }
    return found;
}

// What an object declares, asked of it through the bus. Asked anew when a
// path comes back after the program started again.
const BusCalls::Shape& BusCalls::shapeOf(const QString& path)
{
    // Shapes are cached per path until draw clears m_shapes on its next refresh.
    const auto known = m_shapes.constFind(path);
    if (known != m_shapes.constEnd())
        return *known;
    // Inserted before asking, so a failed introspection stays cached as an empty shape and is not
    // asked again until the refresh.
    Shape& shape = m_shapes[path];
    QDBusMessage ask = QDBusMessage::createMethodCall(
        m_program, path, u"org.freedesktop.DBus.Introspectable"_s, u"Introspect"_s);
    const QDBusPendingCall pending = m_connection.asyncCall(ask, 3000);
    waitFor(pending);
    const QDBusMessage reply = pending.reply();
    // An error, a timeout or a reply with no body leaves the shape empty.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return shape;
    // Only start elements matter: an interface element sets the context, method elements open an
    // entry, and arg elements that are not out-arguments are added to the last method opened.
    QXmlStreamReader xml(reply.arguments().at(0).toString());
    QString interface;
    Method* method = nullptr;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const QString name = xml.attributes().value("name"_L1).toString();
        if (xml.name() == "interface"_L1) {
            interface = name;
            method = nullptr;
        } else if (xml.name() == "method"_L1) {
            // The entry exists even for a method without arguments, which is then drawn with an
            // empty argument list.
            method = &shape.methods[interface][name];
        } else if (xml.name() == "property"_L1) {
            shape.properties[interface].insert(name, xml.attributes().value("type"_L1).toString());
        } else if (method && xml.name() == "arg"_L1 &&
                   xml.attributes().value("direction"_L1) != "out"_L1) {
            // Type codes are concatenated in order, e.g. two int arguments give "ii"; draw makes
            // one value per character.
            method->signature += xml.attributes().value("type"_L1);
            method->argumentNames << name;
        }
    }
    return shape;
}

// A value of a D-Bus type: mostly small and valid, at times on or past a
// boundary.
QVariant BusCalls::value(QChar type, const QString& argumentName, std::mt19937_64& rng)
{
    constexpr int intMax = std::numeric_limits<int>::max();
    constexpr int intMin = std::numeric_limits<int>::min();
    switch (type.unicode()) {
    case 'i': {
        // 0 and 1 appear twice, so each comes up 2 times in 14; intMax and intMin test the
        // boundaries.
        static const QList<int> ints = {0, 0, 1, 1, 2, 3, 4, -1, -2, 5, 9, 100, intMax, intMin};
        return any(ints, rng);
    }
    case 'u': {
        static const QList<uint> uints = {0, 0, 1, 1,  2,
                                          3, 4, 5, 99, std::numeric_limits<uint>::max()};
        return any(uints, rng);
    }
    case 's': {
        static const QStringList strings = {u""_s,
                                            u"0"_s,
                                            u"1"_s,
                                            u"2"_s,
                                            u"3"_s,
                                            u"4"_s,
                                            u"5"_s,
                                            u"9"_s,
                                            u"#"_s,
                                            u"12"_s,
                                            u"3140"_s,
                                            u"a"_s,
                                            u"è"_s,
                                            u"\n"_s,
                                            QString::fromUcs4(U"\U0001F600"),
                                            QString(300, u'7'),
                                            u"org.a11y.atspi.Accessible"_s,
                                            u"Name"_s,
                                            u"Text"_s};
        // An argument named interface_name always gets a real interface name; any other string
        // gets one 1 time in 8.
        if (argumentName == "interface_name"_L1 || pick(8, rng) == 0)
            return any(interfaces, rng);
        return any(strings, rng);
    }
    case 'b':
        return pick(2, rng) == 0;
    case 'd': {
        static const QList<double> doubles = {0.0, 1.0, 1.5, -1.0, 1e9, -1e300};
        return any(doubles, rng);
    }
    case 'v':
        // Wraps an int, string, uint or double, chosen evenly, as a variant.
        return QVariant::fromValue(QDBusVariant(value(u"isud"_s.at(pick(4, rng)), {}, rng)));
    case 'o':
        return QVariant::fromValue(QDBusObjectPath(root));
    default:
        // Any code without its own case, container codes included, gets a string.
        return value(u's', argumentName, rng);
    }
}

// Arguments that fit no method: none, or one to four of any type.
QVariantList BusCalls::wrongArguments(std::mt19937_64& rng)
{
    QVariantList arguments;
    // pick(5) gives 0 to 4 arguments, each of one of seven types.
    for (int n = pick(5, rng); n > 0; --n)
        arguments << value(u"isubdvo"_s.at(pick(7, rng)), {}, rng);
    return arguments;
}

BusCalls::Call BusCalls::draw(std::mt19937_64& rng)
{
    // The tree changes as windows open and games are played.
    if (m_drawn++ % 200 == 0) {
        m_actionable.clear();
        m_paths = paths();
        m_shapes.clear();
    }
    Call call;
    // 0–2 forge a path with an id below 100000 that may name nothing, 3–9 take root, 10–49 an
    // actionable object when there is one, the rest any path.
    const int where = pick(100, rng);
    // Controls that act are where a call can do harm: drawn more often.
    call.path = where < 3    ? prefix + QString::number(pick(100000, rng))
                : where < 10 ? root
                : where < 50 && !m_actionable.isEmpty() ? any(m_actionable, rng)
                                                        : any(m_paths, rng);
    const Shape& shape = shapeOf(call.path);
    QStringList declared = shape.methods.keys();
    const QStringList acting = {u"org.a11y.atspi.Action"_s, u"org.a11y.atspi.EditableText"_s};
    // Half the time, for an object that has Action or EditableText methods, only those interfaces
    // stay candidates.
    if (pick(2, rng) == 0 &&
        (shape.methods.contains(acting[0]) || shape.methods.contains(acting[1])))
        declared.removeIf([&](const QString& name) { return !acting.contains(name); });
    // 0–44 a well-formed declared call, 45–64 a property Get or Set, 65–69 bare Properties calls,
    // 70–84 undeclared names, 85–99 wrong arguments; a branch that has nothing to draw from falls
    // through to the next.
    const int how = pick(100, rng);
    if (how < 45 && !declared.isEmpty()) {
        // A declared method with arguments of the right types.
        call.interface = any(declared, rng);
        const QHash<QString, Method>& methods = shape.methods[call.interface];
        call.member = any(methods.keys(), rng);
        const Method& method = methods[call.member];
        for (qsizetype i = 0; i < method.signature.size(); ++i)
            call.arguments << value(method.signature.at(i), method.argumentNames.value(i), rng);
        return call;
    }
    if (how < 65 && !shape.properties.isEmpty()) {
        // Get, at times Set, of a declared property.
        const QString interface = any(shape.properties.keys(), rng);
        const QString property = any(shape.properties[interface].keys(), rng);
        call.interface = properties;
        // Set one time in four, Get otherwise.
        call.member = pick(4, rng) == 0 ? u"Set"_s : u"Get"_s;
        call.arguments << interface << property;
        if (call.member == "Set"_L1)
            call.arguments << QVariant::fromValue(
                QDBusVariant(value(shape.properties[interface][property].front(), {}, rng)));
        return call;
    }
    if (how < 70) {
        // Properties' own methods, with arguments or without.
        call.interface = properties;
        call.member = any(QStringList{u"GetAll"_s, u"Get"_s, u"Set"_s}, rng);
        if (pick(2, rng) == 0)
            call.arguments << any(interfaces, rng);
        return call;
    }
    call.interface = any(interfaces, rng);
    if (how < 85) {
        // A property's Get or Set called as a method, or a name the bridge
        // dispatches on without declaring it, with any arguments.
        const QStringList props = shape.properties.value(call.interface).keys();
        // Half the time, when the interface declares properties here, a name like "Get" or "Set"
        // plus a property name; otherwise a name from undeclared.
        call.member = !props.isEmpty() && pick(2, rng) == 0
                          ? (pick(2, rng) == 0 ? u"Get"_s : u"Set"_s) + any(props, rng)
                          : any(undeclared, rng);
    } else {
        // A declared method, or any, with wrong arguments.
        const QStringList names = shape.methods.value(call.interface).keys();
        call.member = names.isEmpty() ? any(undeclared, rng) : any(names, rng);
    }
    call.arguments = wrongArguments(rng);
    return call;
}

BusCalls::Outcome BusCalls::send(const Call& call, int timeoutMs)
{
    QDBusMessage message =
        QDBusMessage::createMethodCall(m_program, call.path, call.interface, call.member);
    message.setArguments(call.arguments);
    const QDBusPendingCall pending = m_connection.asyncCall(message, timeoutMs);
    waitFor(pending);
    const QDBusMessage reply = pending.reply();
    Outcome outcome;
    outcome.failed = reply.type() == QDBusMessage::ErrorMessage;
    // Only NoReply and Timeout errors count as unanswered; any other error counts as answered and
    // failed.
    outcome.answered =
        !outcome.failed || (reply.errorName() != "org.freedesktop.DBus.Error.NoReply"_L1 &&
                            reply.errorName() != "org.freedesktop.DBus.Error.Timeout"_L1);
    if (outcome.failed) {
        // The error name's last part, e.g. "UnknownMethod" from
        // org.freedesktop.DBus.Error.UnknownMethod.
        outcome.text = reply.errorName().section(u'.', -1);
    } else {
        QStringList values;
        for (const QVariant& argument : reply.arguments())
            values << (argument.userType() == qMetaTypeId<QDBusVariant>()
                           ? argument.value<QDBusVariant>().variant().toString()
                           : argument.toString())
                          .left(20);
        outcome.text = values.join(u", ");
    }
    return outcome;
}
