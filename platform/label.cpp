// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/label.h"

#include "platform/accessibility.h"
#include "platform/application.h"

#include <QMouseEvent>

namespace platform {

Label::Label(QWidget* parent) : QLabel(parent)
{
    setMouseTracking(true);
}

void Label::SetCaption(const QString& caption)
{
    setText(caption);
    if (m_autoSize)
        resize(sizeHint());
}

std::uint32_t Label::ForeColor() const
{
    const QColor c = palette().color(QPalette::WindowText);
    return std::uint32_t(c.blue()) << 16 | std::uint32_t(c.green()) << 8 | std::uint32_t(c.red());
}

void Label::SetForeColor(std::uint32_t bgr)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff));
    setPalette(pal);
}

void Label::setAutoSize(bool on)
{
    m_autoSize = on;
}

void Label::setFontPoints(qreal points)
{
    m_fontPoints = points;
    setFont(classicFont(points, font().bold()));
}

bool Label::event(QEvent* event)
{
    // Designer-made forms set the text last; fit it before the first show.
    if (event->type() == QEvent::Polish && m_autoSize)
        resize(sizeHint());
    return QLabel::event(event);
}

void Label::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        Q_EMIT Click();
}

void Label::showEvent(QShowEvent* event)
{
    QLabel::showEvent(event);
    if (m_announcedWhenShown)
        announce(this, text());
}

// The second press of a double click is no new click.
void Label::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_pressed = false;
    event->accept();
}

void Label::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    Q_EMIT MouseMove();
}

} // namespace platform
