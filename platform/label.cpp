#include "platform/label.h"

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

void Label::setAutoSize(bool on)
{
    m_autoSize = on;
    if (on)
        resize(sizeHint());
}

void Label::setFontPoints(qreal points)
{
    m_fontPoints = points;
    setFont(classicFont(points, font().bold()));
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

void Label::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    Q_EMIT MouseMove();
}

} // namespace platform
