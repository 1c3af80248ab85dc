// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/label.h"

#include "platform/accessibility.h"
#include "platform/application.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cmath>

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

namespace {

// WCAG contrast ratio of two colours, from 1 (none) to 21.
double contrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Whether the desktop sets the colours (a platform theme's scheme, light or
// dark) rather than the toolkit's own light palette, whose links are pure
// blue on black text. (The style's standard palette cannot tell: it follows
// the platform theme.)
bool isDesktopScheme(const QPalette& palette)
{
    return palette.color(QPalette::Active, QPalette::Link) != QColor(Qt::blue) ||
           palette.color(QPalette::Active, QPalette::WindowText) != QColor(Qt::black);
}

} // namespace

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
    QColor shown = written;
    if (const QPalette scheme = QApplication::palette(this); isDesktopScheme(scheme)) {
        // Blue is a link's hover colour, which wants 3:1; text wants 4.5:1.
        const bool link = bgr == 0xFF0000;
        const QColor background = scheme.color(QPalette::Window);
        shown = scheme.color(link ? QPalette::Link : QPalette::WindowText);
        if (contrast(shown, background) < (link ? 3.0 : 4.5))
            shown = scheme.color(QPalette::WindowText);
    }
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
        announce(this, text());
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
