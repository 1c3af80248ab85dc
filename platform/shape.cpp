// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/shape.h"

#include <QPainter>

namespace platform {

Shape::Shape(QWidget* parent) : QWidget(parent)
{
    // Pointer moves reach the shape and travel on, ignored, to the window.
    setMouseTracking(true);
}

// The circle, not its bounding box, is what the pointer can be over.
void Shape::resizeEvent(QResizeEvent*)
{
    setMask(QRegion(rect(), QRegion::Ellipse));
}

void Shape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    painter.setBrush(palette().brush(QPalette::Base));
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace platform
