// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/surface.h"

#include "platform/shape.h"

#include <QMouseEvent>

namespace platform {

Surface::Surface(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
}

// Events that a control ignores travel on to its parent; those are not the
// background's. Drawn shapes are part of the background.
bool Surface::onBackground(const QMouseEvent* event) const
{
    QWidget* child = childAt(event->position().toPoint());
    return child == nullptr || qobject_cast<Shape*>(child) != nullptr;
}

void Surface::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton && onBackground(event);
}

void Surface::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && onBackground(event);
    m_pressed = false;
    if (click)
        Q_EMIT Click();
}

// The second press of a double click is no new click.
void Surface::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_pressed = false;
    event->accept();
}

void Surface::mouseMoveEvent(QMouseEvent* event)
{
    if (onBackground(event))
        Q_EMIT MouseMove();
}

} // namespace platform
