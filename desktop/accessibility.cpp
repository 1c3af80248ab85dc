// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/accessibility.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QMessageBox>
#include <QMetaEnum>
#include <QTimer>
#include <QWidget>

namespace desktop {

namespace {

// How long a notification keeps its message, for the screen reader to read
// it (Orca, busy, was seen to read it 1.6 s late); then a program walking
// the tree finds nothing of an old result.
constexpr int notificationLifetime = 10000; // ms

// The messages of one event, spoken once the event is over. Before Qt 6.8
// it is a widget that nobody sees and that a screen reader presents as a
// notification whenever it appears, its accessible name the message. Its
// name changes only while it is shown, so that the screen reader, which
// keeps what it read of an object, hears of every change.
class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget* window) : QWidget(window)
    {
        setObjectName(QStringLiteral("announcer"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 0, 0);
        m_forget.setSingleShot(true);
        m_forget.setInterval(notificationLifetime);
        connect(&m_forget, &QTimer::timeout, this, [this] { setAccessibleName(QString()); });
    }

    void add(const QString& message)
    {
        if (m_pending.isEmpty())
            QMetaObject::invokeMethod(this, &Announcer::speak, Qt::QueuedConnection);
        m_pending << message;
    }

private:
    void speak()
    {
        const QString message = m_pending.join(QStringLiteral(". "));
        m_pending.clear();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // The toolkit's own announcement, which a screen reader presents as
        // such; nothing of it stays in the tree.
        QAccessibleAnnouncementEvent event(parentWidget(), message);
        QAccessible::updateAccessibility(&event);
#else
        setAccessibleName(message);
        // Shown anew: a notification that appears is what the reader speaks.
        hide();
        show();
        m_forget.start();
#endif
    }

    QStringList m_pending;
    QTimer m_forget;
};

// A container of a list's scroll bar. Qt's item views do not count these
// among their children and warn whenever a screen reader asks where one is
// (it does when a scroll bar moves): the container says it belongs to the
// list's window instead, which does not list it either, silently.
class ScrollBarContainer : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    QAccessibleInterface* parent() const override
    {
        QWidget* window = widget()->parentWidget()->parentWidget();
        return window ? QAccessible::queryAccessibleInterface(window) : QAccessibleWidget::parent();
    }
};

bool isScrollBarContainerOfAView(const QWidget* widget)
{
    return qobject_cast<const QAbstractItemView*>(widget->parentWidget()) &&
           (widget->objectName() == QLatin1String("qt_scrollarea_hcontainer") ||
            widget->objectName() == QLatin1String("qt_scrollarea_vcontainer"));
}

QAccessibleInterface* accessibleFor(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (isScrollBarContainerOfAView(widget))
        return new ScrollBarContainer(widget);
    // A bare widget: no text or value interface, so nothing it holds leaks.
    if (object->property("neverShown").toBool())
        return new QAccessibleWidget(widget, QAccessible::NoRole);
    if (qobject_cast<Announcer*>(widget))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    const QByteArray role = object->property("accessibleRole").toByteArray();
    if (!role.isEmpty()) {
        bool known = false;
        const int value = QMetaEnum::fromType<QAccessible::Role>().keyToValue(role, &known);
        if (known)
            return new QAccessibleWidget(widget, QAccessible::Role(value));
    }
    return nullptr; // the toolkit's own interface
}

QtMessageHandler previousMessageHandler = nullptr;

// Qt 6.8's bridge warns of every kind of event a screen reader subscribes
// to that it never sends (Orca 48 subscribes to Window:Destroy): nothing is
// wrong, and the warning would bury real ones.
void dropSubscriptionWarnings(QtMsgType type, const QMessageLogContext& context,
                              const QString& message)
{
    if (type == QtWarningMsg && context.category &&
        qstrcmp(context.category, "qt.accessibility.atspi") == 0 &&
        message.startsWith(QLatin1String("Subscription string not handled")))
        return;
    previousMessageHandler(type, context, message);
}

// The controls written quietly now: a box's own write can happen inside its
// focus arrival, which is quiet too.
QList<const QObject*> quietControls;
QAccessible::UpdateHandler previousHandler = nullptr;

bool isTextEvent(QAccessible::Event type)
{
    return type == QAccessible::TextCaretMoved || type == QAccessible::TextInserted ||
           type == QAccessible::TextRemoved || type == QAccessible::TextUpdated ||
           type == QAccessible::TextSelectionChanged;
}

bool onScreen(const QObject* object)
{
    const auto* widget = qobject_cast<const QWidget*>(object);
    return !widget || widget->isVisible();
}

// Text events of the box being written quietly (QuietText); of a box not on
// the screen (a window being built: its boxes report their first caret, which
// a screen reader reading it late takes as the focus there, see QuietText);
// and of a control that exposes no text (a box never shown: its line edit
// still reports its changes, which the bridge of Qt 6.8 warns of and drops).
void dropTextEvents(QAccessibleEvent* event)
{
    if (isTextEvent(event->type()) &&
        (quietControls.contains(event->object()) || !onScreen(event->object()) ||
         (event->accessibleInterface() && !event->accessibleInterface()->textInterface())))
        return;
    // Every other event goes where it would have gone without this filter.
    QAccessible::installUpdateHandler(previousHandler);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(dropTextEvents);
}

} // namespace

void installAccessibilityRules()
{
    QAccessible::installFactory(accessibleFor);
    previousHandler = QAccessible::installUpdateHandler(dropTextEvents);
    previousMessageHandler = qInstallMessageHandler(dropSubscriptionWarnings);
}

void announce(QWidget* source, const QString& message)
{
    if (!QAccessible::isActive() || message.isEmpty())
        return;
    QWidget* window = source->window();
    // A window drawn for a picture is not on the screen.
    if (!window->isVisible() || window->testAttribute(Qt::WA_DontShowOnScreen))
        return;
    auto* announcer = window->findChild<Announcer*>(QString(), Qt::FindDirectChildrenOnly);
    if (!announcer)
        announcer = new Announcer(window);
    announcer->add(message);
}

void announceWhenUp([[maybe_unused]] QMessageBox* box)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QTimer::singleShot(0, box, [box] { announce(box, box->text()); });
#endif
}

QuietText::QuietText(const QObject* control)
{
    if (!control || !QAccessible::isActive())
        return;
    quietControls.append(control);
    m_control = control;
}

QuietText::~QuietText()
{
    if (m_control)
        quietControls.removeAt(quietControls.lastIndexOf(m_control));
}

} // namespace desktop

#include "accessibility.moc"
