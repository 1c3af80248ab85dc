// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/label.h"

#include "desktop/accessibility.h"
#include "desktop/theme.h"
#include "platform/classicfont.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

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
    if (m_foreColor)
        return *m_foreColor;
    const QColor c = palette().color(QPalette::WindowText);
    return std::uint32_t(c.blue()) << 16 | std::uint32_t(c.green()) << 8 | std::uint32_t(c.red());
}

void Label::SetForeColor(std::uint32_t bgr)
{
    m_foreColor = bgr;
    const QColor written((bgr & 0xff), (bgr >> 8) & 0xff, (bgr >> 16) & 0xff);
    // Blue is a link's hover colour.
    const QColor shown =
        desktop::readableColour(written, bgr == 0xFF0000, QApplication::palette(this));
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, shown);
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
        desktop::announce(this, text());
}

// The second press of a double click is no new click.
void Label::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_pressed = false;
    event->accept();
}

void Label::setPicture(const QString& path)
{
    m_picturePath = path;
    // QIcon finds the "@2x" variant beside the file by itself.
    m_picture = QIcon(path);
    const QSize designed = m_picture.availableSizes().value(0);
    setPixmap(m_picture.pixmap(designed));
}

// A picture is drawn as it is, also while the window is disabled (the
// toolkit would grey it), from the variant that suits the screen.
void Label::paintEvent(QPaintEvent* event)
{
    const QPixmap shown = pixmap();
    if (shown.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    if (!m_picture.isNull()) {
        const QSize size = shown.deviceIndependentSize().toSize();
        m_picture.paint(&painter,
                        QStyle::alignedRect(layoutDirection(), alignment(), size, contentsRect()));
        return;
    }
    style()->drawItemPixmap(&painter, contentsRect(), int(alignment()), shown);
}

void Label::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    Q_EMIT MouseMove();
}

} // namespace platform
