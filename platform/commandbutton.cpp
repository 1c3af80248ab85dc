// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/commandbutton.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcutEvent>

namespace platform {

CommandButton::CommandButton(QWidget* parent) : QPushButton(parent)
{
    setAutoDefault(false);
}

bool CommandButton::event(QEvent* event)
{
    // The toolkit answers the access key with an animated click that fires
    // 100 ms later, whatever has happened meanwhile to the button and its
    // window. click() acts now, and only on an enabled button.
    if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
        click();
        return true;
    }
    return QPushButton::event(event);
}

// The toolkit turns the second press of a double click into another press:
// the first press and release were the click.
void CommandButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

void CommandButton::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::NoModifier && !event->isAutoRepeat()) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace platform
