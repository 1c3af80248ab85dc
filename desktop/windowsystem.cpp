// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/windowsystem.h"

#include "desktop/logging.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace desktop {

namespace {

// The variables chooseWindowSystem set.
QList<const char*>& chosen()
{
    static QList<const char*> variables;
    return variables;
}

void choose(const char* variable, const QByteArray& value)
{
    qputenv(variable, value);
    chosen() << variable;
}

// Whether an X server answers on a local display (":0", "unix:0.1"): its
// socket, abstract or in /tmp/.X11-unix, takes a connection. A display on
// another host is taken as reachable.
bool xServerReachable(const QByteArray& display)
{
    const qsizetype colon = display.lastIndexOf(':');
    const QByteArray host = display.left(colon);
    if (colon < 0 || (!host.isEmpty() && host != "unix"))
        return true;
    bool numbered = false;
    const int number = display.mid(colon + 1).split('.').value(0).toInt(&numbered);
    if (!numbered)
        return true;
    const QByteArray path = "/tmp/.X11-unix/X" + QByteArray::number(number);
    for (const bool abstract : {true, false}) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return true;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + (abstract ? 1 : 0), path.constData(), path.size());
        const auto length =
            socklen_t(offsetof(sockaddr_un, sun_path) + (abstract ? 1 : 0) + path.size());
        const bool connected =
            ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
        ::close(fd);
        if (connected)
            return true;
    }
    return false;
}

constexpr Qt::WindowStates Enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;
constexpr QSize Unlimited(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);

// The size a top-level widget is fixed at, or an empty size.
QSize fixedSize(const QWidget* widget)
{
    if (!widget->isWindow() || widget->minimumSize() != widget->maximumSize())
        return {};
    return widget->maximumSize();
}

// Whether the platform holds a native window to its size limits even where
// the compositor sets the size (Qt 6.4's Wayland plugin does). A fixed-size
// window would then answer a maximise with its own size.
bool platformBoundsCompositorSizes()
{
    QWindow probe;
    probe.setMinimumSize(QSize(8, 8));
    probe.setMaximumSize(QSize(8, 8));
    probe.create();
    probe.setGeometry(QRect(0, 0, 16, 16));
    return probe.geometry().size() != QSize(16, 16);
}

class FixedSizes : public QObject
{
public:
    FixedSizes(QObject* parent, bool liftNativeMaximum)
        : QObject(parent), m_liftNativeMaximum(liftNativeMaximum)
    {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Resize && type != QEvent::WindowStateChange)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || fixedSize(widget).isEmpty())
            return false;
        switch (type) {
        case QEvent::Show:
        case QEvent::Resize:
            // Where the platform would answer the compositor with the fixed
            // size, the native window takes any size; the widget's own
            // limits keep it fixed.
            if (QWindow* window = widget->windowHandle();
                m_liftNativeMaximum && window && window->maximumSize() != Unlimited)
                window->setMaximumSize(Unlimited);
            // Maximised or full screen, the desktop gives the size back when
            // it makes the window normal; on Wayland a smaller one before
            // that would be the same protocol error.
            if (type == QEvent::Resize && widget->size() != fixedSize(widget) &&
                !(widget->windowState() & Enlarged))
                restoreLater(widget);
            break;
        case QEvent::WindowStateChange:
            if (widget->windowState() & Enlarged)
                restoreLater(widget);
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Gives the window its normal state or its size back once the event
    // that changed it is answered. A desktop that changes it again within a
    // second insists (a tiling or kiosk policy): it is left as it wants, so
    // that the two never take turns.
    void restoreLater(QWidget* widget)
    {
        if (!m_lastRestored.contains(widget))
            connect(widget, &QObject::destroyed, this,
                    [this](QObject* gone) { m_lastRestored.remove(gone); });
        QElapsedTimer& last = m_lastRestored[widget];
        if (last.isValid() && last.elapsed() < 1000)
            return;
        last.start();
        QTimer::singleShot(0, widget, [widget = QPointer<QWidget>(widget)] {
            if (!widget || !widget->isVisible())
                return;
            if (widget->windowState() & Enlarged)
                widget->setWindowState(widget->windowState() & ~Enlarged);
            else if (const QSize size = fixedSize(widget); !size.isEmpty())
                widget->resize(size);
        });
    }

    bool m_liftNativeMaximum;
    QHash<QObject*, QElapsedTimer> m_lastRestored;
};

} // namespace

void holdFixedSizes(QGuiApplication* application)
{
    bool lift = false;
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        lift = platformBoundsCompositorSizes();
        qCInfo(lcWindowSystem).noquote()
            << (lift ? "Qt holds a Wayland window to its size limits against the compositor: "
                       "the fixed-size windows lift their maximum for the compositor"
                     : "the fixed-size windows give the compositor their size as their limits");
    }
    application->installEventFilter(new FixedSizes(application, lift));
}

void chooseWindowSystem()
{
    const bool wayland =
        qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
    // Qt itself takes an empty platform for none.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qCInfo(lcWindowSystem) << "the platform set by the user:" << qgetenv("QT_QPA_PLATFORM");
        return;
    }
    if (!wayland) {
        qCInfo(lcWindowSystem) << "not a Wayland session: Qt's own choice";
        return;
    }
    const QByteArray display = qgetenv("DISPLAY");
    if (!display.isEmpty() && xServerReachable(display)) {
        qCInfo(lcWindowSystem) << "a Wayland session with XWayland on" << display
                               << "- xcb, so that the window manager frames the fixed-size windows";
        // An X server that answers but refuses this program (no XAUTHORITY)
        // would end it: Qt then takes the next platform of the list.
        choose("QT_QPA_PLATFORM", QByteArrayLiteral("xcb;wayland"));
        return;
    }
    qCInfo(lcWindowSystem).nospace()
        << "a Wayland session without "
        << (display.isEmpty() ? QByteArray("XWayland") : "an X server on " + display)
        << " - native Wayland, with Qt's title bar where the compositor draws none";
}

QList<const char*> windowSystemChoice()
{
    return chosen();
}

} // namespace desktop
