// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/windowmanager.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace desktop {

namespace {

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Brings a shown window back before the player. On X11 the window manager
// restores and raises it on request. Wayland lets no client raise its
// window, nor tells it whether the compositor minimised it: a new mapping is
// the one way back. The focus is asked for through the compositor's
// activation protocol where it has one (mutter, KWin), which grants it only
// with the serial of a recent input to the window that has the focus: Qt
// sends its last one.
class Comeback : public QObject
{
public:
    static Comeback* of(QWidget* window)
    {
        for (QObject* child : window->children())
            if (auto* found = dynamic_cast<Comeback*>(child))
                return found;
        return new Comeback(window);
    }

    void bringBack()
    {
        if (!m_window->isVisible())
            return;
        // A modal message box is left alone: hiding it would end it.
        if (onWayland() && !m_window->isModal()) {
            // One new mapping for a burst of requests (the desktop minimises
            // the window and the player clicks at once); a later request of
            // the burst asks for the activation alone, which the player's
            // click now allows.
            if (!m_mapped.isValid() || m_mapped.elapsed() >= 500) {
                m_mapped.start();
                m_window->hide();
                m_window->show();
            }
        } else if (m_window->isMinimized()) {
            m_window->showNormal();
        }
        m_window->raise();
        // Asked of the desktop also where the toolkit already takes the
        // window for the active one: the desktop may not.
        m_window->windowHandle()->requestActivate();
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange && m_window->isMinimized())
            comeBackIfNotMinimisable();
        return false;
    }

private:
    explicit Comeback(QWidget* window) : QObject(window), m_window(window)
    {
        window->installEventFilter(this);
        window->winId();
        // Wayland tells the widget nothing: the request is all there is.
        connect(window->windowHandle(), &QWindow::windowStateChanged, this,
                [this](Qt::WindowState state) {
                    if (state == Qt::WindowMinimized && onWayland())
                        comeBackIfNotMinimisable();
                });
    }

    // A window without a minimise box is not meant to be minimised, but some
    // desktops offer it anyway (Qt's own title bar on Wayland, a window
    // manager's menu): it comes straight back.
    void comeBackIfNotMinimisable()
    {
        if (!(m_window->windowFlags() & Qt::WindowMinimizeButtonHint))
            QTimer::singleShot(0, this, [this] { bringBack(); });
    }

    QWidget* m_window;
    QElapsedTimer m_mapped;
};

class SecondaryWindowsReachable : public QObject
{
public:
    explicit SecondaryWindowsReachable(QWidget* window) : QObject(window), m_window(window)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window || m_window->isEnabled())
            return false;
        switch (event->type()) {
        case QEvent::Close:
            event->ignore();
            bringSecondaryWindowsToFront();
            return true;
        // Activated, or clicked where the desktop leaves it active. Once
        // for the burst a click makes (the press, the activation), after
        // the toolkit has taken in the desktop's answer to the click: on
        // Wayland the activation asked for then carries the click from the
        // window that has the focus, which the compositor requires.
        case QEvent::WindowActivate:
        case QEvent::MouseButtonPress:
            if (!m_pending) {
                m_pending = true;
                QTimer::singleShot(0, this, [this] {
                    m_pending = false;
                    if (m_window->isEnabled())
                        return;
                    bringSecondaryWindowsToFront();
                    if (!onWayland())
                        QTimer::singleShot(kAskAgain, this, [this] {
                            if (!m_window->isEnabled() && QApplication::activeWindow())
                                bringSecondaryWindowsToFront();
                        });
                });
            }
            return false;
        default:
            return false;
        }
    }

private:
    // An X window manager that activates the window without an input event
    // reaching the program (a click on its title bar or one it keeps for
    // itself, a window switcher) tells the time of the player's action only
    // after the focus (WM_TAKE_FOCUS). A request made before carries an
    // older time, which focus-stealing prevention refuses (mutter on
    // XWayland) or takes in halfway (the keys go to the secondary window,
    // the desktop shows the main window active): made once more a moment
    // later, while the program still has the keyboard, it carries the time
    // now known.
    static constexpr int kAskAgain = 150; // ms

    void bringSecondaryWindowsToFront()
    {
        for (QWidget* other : QApplication::topLevelWidgets()) {
            const auto type = other->windowType();
            if (other != m_window && other->isVisible() &&
                (type == Qt::Window || type == Qt::Dialog))
                Comeback::of(other)->bringBack();
        }
    }

    QWidget* m_window;
    bool m_pending = false;
};

} // namespace

void comeBackWhenMinimised(QWidget* window)
{
    Comeback::of(window);
}

void keepSecondaryWindowsReachable(QWidget* window)
{
    new SecondaryWindowsReachable(window);
}

} // namespace desktop
