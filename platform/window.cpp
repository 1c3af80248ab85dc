// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QWidget>

namespace platform {

namespace {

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
        if (event->type() == QEvent::Close) {
            event->ignore();
            bringSecondaryWindowsToFront();
            return true;
        }
        if (event->type() == QEvent::WindowActivate)
            bringSecondaryWindowsToFront();
        return false;
    }

private:
    void bringSecondaryWindowsToFront()
    {
        for (QWidget* other : QApplication::topLevelWidgets()) {
            const auto type = other->windowType();
            if (other == m_window || !other->isVisible() ||
                (type != Qt::Window && type != Qt::Dialog))
                continue;
            if (other->isMinimized())
                other->showNormal();
            Show(other);
        }
    }

    QWidget* m_window;
};

} // namespace

void Show(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

void keepSecondaryWindowsReachable(QWidget* window)
{
    new SecondaryWindowsReachable(window);
}

} // namespace platform
