// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/atspireach.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDBusMessage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace desktop::atspi {

namespace {

// The widget or menu item that an accessible object belongs to: list
// lines and other parts of a control have none of their own.
QObject* ownerOf(QAccessibleInterface* object)
{
    // Walks up from the object through its parents and stops at the first one backed by a widget
    // or a menu item, so a list line or another part of a control is judged by the control that
    // holds it.
    for (QAccessibleInterface* at = object; at; at = at->parent()) {
        QObject* owner = at->object();
        // Reaching the application object means no control lies between it and the object, so the
        // walk ends with no owner.
        if (owner == qApp)
            return nullptr;
        if (owner && (owner->isWidgetType() || qobject_cast<QAction*>(owner)))
            return owner;
    }
    return nullptr;
}

// Runs its checks in order (shown, enabled, then what stands in front of its window), and the
// first check that fails gives the reason, named by the widget's object name.
std::optional<QString> widgetUnreachable(const QWidget* widget)
{
    if (!widget->isVisible())
        return u"'%1' is hidden"_s.arg(widget->objectName());
    if (!widget->isEnabled())
        return u"'%1' is disabled"_s.arg(widget->objectName());
    const QWidget* window = widget->window();
    const QWidget* popup = QApplication::activePopupWidget();
    // An open popup, such as a menu, takes the input: only a widget in the popup's own window is
    // reachable then, and the modal and active-window checks are not made.
    if (popup)
        return popup == window ? std::nullopt : std::optional(u"a menu is open in front of it"_s);
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != window)
        return u"a message box is open in front of it"_s;
    if (QApplication::activeWindow() != window)
        return u"its window '%1' is not the active one"_s.arg(window->objectName());
    return std::nullopt;
}

// A menu item is reachable through a menu bar or an open menu that is
// reachable, or through a closed menu whose own item is.
std::optional<QString> actionUnreachable(const QAction* action)
{
    if (!action->isEnabled())
        return u"the menu item '%1' is disabled"_s.arg(action->objectName());
    if (!action->isVisible())
        return u"the menu item '%1' is hidden"_s.arg(action->objectName());
    // An item may sit in several menus and bars, and one reachable container is enough. For a
    // closed menu the check climbs to the item that opens it: an item in File > Recent, with both
    // menus closed, is reached through Recent's item in File, then File's item in the menu bar,
    // which is a shown widget.
    for (const QObject* container : action->associatedObjects()) {
        if (const auto* menu = qobject_cast<const QMenu*>(container)) {
            if (menu->isVisible() ? !widgetUnreachable(menu)
                                  : menu->menuAction() && !actionUnreachable(menu->menuAction()))
                return std::nullopt;
        } else if (const auto* widget = qobject_cast<const QWidget*>(container)) {
            // Any other widget holding the item, such as a menu bar or a toolbar, is judged as a
            // widget.
            if (!widgetUnreachable(widget))
                return std::nullopt;
        }
    }
    return u"the menu item '%1' is in no menu that can be opened now"_s.arg(action->objectName());
}

// Sends the press and then the release at once, so the widget's key handling and its event filters
// have run when this returns; the text is the character the key would type.
void pressKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(target, &release);
}

} // namespace

std::optional<QString> unreachable(QAccessibleInterface* object, bool typing)
{
    QObject* owner = ownerOf(object);
    if (!owner)
        return u"not a control"_s;
    // A menu item never takes typing.
    if (const auto* action = qobject_cast<QAction*>(owner))
        return typing ? std::optional(u"a menu item takes no typing"_s) : actionUnreachable(action);
    // ownerOf gives only widgets and menu items, so an owner that is not a menu item is a widget.
    const auto* widget = static_cast<QWidget*>(owner);
    if (const std::optional<QString> why = widgetUnreachable(widget))
        return why;
    if (typing) {
        const auto* box = qobject_cast<const QLineEdit*>(widget);
        // The object itself must be the line edit: a part of a control, whose owner is found
        // higher up, does not count as the text box.
        if (!box || box != object->object())
            return u"'%1' is not a text box"_s.arg(widget->objectName());
        if (box->isReadOnly())
            return u"'%1' is read-only"_s.arg(widget->objectName());
    }
    return std::nullopt;
}

Verdict judgeReach(QAccessibleInterface* object, const QDBusMessage& message)
{
    // Typed writes are judged against the stricter typing rules of unreachable.
    const bool typing =
        message.interface() == editableTextInterface && isTypedWrite(message.member());
    if (const std::optional<QString> why = unreachable(object, typing))
        return refuse(QDBusError::AccessDenied, u"Not now: %1"_s.arg(*why));
    bool focusing = message.interface() == componentInterface && message.member() == "GrabFocus"_L1;
    // A DoAction counts as a focus grab only when its index names the SetFocus action; an index
    // out of range leaves it counted as no grab.
    if (message.interface() == actionInterface && message.member() == "DoAction"_L1 &&
        object->actionInterface()) {
        const QStringList names = object->actionInterface()->actionNames();
        const int index = message.arguments().at(0).toInt();
        focusing = index >= 0 && index < names.size() &&
                   names.at(index) == QAccessibleActionInterface::setFocusAction();
    }
    if (focusing && !takesFocus(object))
        return refuse(QDBusError::AccessDenied, u"Not now: it takes no focus"_s);
    return {};
}

bool takesFocus(QAccessibleInterface* object)
{
    // Parts of a control that have no widget of their own never take the focus.
    const auto* widget = qobject_cast<const QWidget*>(object->object());
    return widget && widget->focusPolicy() != Qt::NoFocus;
}

bool isTypedWrite(const QString& member)
{
    return member == "SetTextContents"_L1 || member == "InsertText"_L1 ||
           member == "DeleteText"_L1 || member == "CutText"_L1 || member == "PasteText"_L1;
}

bool typeWrite(QAccessibleInterface* object, const QString& member,
               const QList<QVariant>& arguments)
{
    // Held through QPointer because a key's handler may delete the box; the box is checked again
    // after every key.
    QPointer<QLineEdit> box = qobject_cast<QLineEdit*>(object->object());
    if (!box)
        return false;
    // The text the write should leave is worked out beforehand and compared with the box's text at
    // the end.
    QString expected = box->text();
    QString typed;
    if (member == "SetTextContents"_L1) {
        typed = arguments.at(0).toString();
        expected = typed;
        // Selecting everything makes the typed text replace the old text; for an empty text the
        // Delete below clears the box.
        box->selectAll();
    } else if (member == "InsertText"_L1) {
        const int position = arguments.at(0).toInt();
        // InsertText carries a position, a text and a length, and only the first length characters
        // are typed: "xyz" with length 2 at position 1 of "ab" expects "axyb".
        typed = arguments.at(1).toString().left(arguments.at(2).toInt());
        expected.insert(position, typed);
        box->setCursorPosition(position);
    } else if (member == "PasteText"_L1) {
        const int position = arguments.at(0).toInt();
        // The clipboard's text is expected at the caret, and Ctrl+V lets the box paste it by its
        // own rules.
        expected.insert(position, QApplication::clipboard()->text());
        box->setCursorPosition(position);
        pressKey(box, Qt::Key_V, Qt::ControlModifier);
        return box && box->text() == expected;
    } else { // DeleteText, CutText: the characters from start to end
        const int start = arguments.at(0).toInt();
        const int end = arguments.at(1).toInt();
        // An empty or reversed range deletes nothing and counts as done.
        if (end <= start)
            return true;
        expected.remove(start, end - start);
        // For start 1 and end 3 on "hello" this selects "el", and Delete or Ctrl+X is then
        // expected to leave "hlo".
        box->setSelection(start, end - start);
        if (member == "CutText"_L1)
            pressKey(box, Qt::Key_X, Qt::ControlModifier);
        else
            pressKey(box, Qt::Key_Delete, Qt::NoModifier);
        return box && box->text() == expected;
    }
    if (typed.isEmpty() && box->hasSelectedText())
        pressKey(box, Qt::Key_Delete, Qt::NoModifier);
    // One key a character; what a character does (the entry filter may move
    // the focus on, or a handler hide the box) decides whether the next one
    // can still be typed there.
    for (qsizetype at = 0; at < typed.size();) {
        // A surrogate pair is sent as one key, so a character outside the Basic Multilingual Plane
        // arrives whole.
        const qsizetype length = typed.at(at).isHighSurrogate() && at + 1 < typed.size() ? 2 : 1;
        // Reachability is checked again before each character, since the previous key may have
        // hidden the box or moved the focus away.
        if (!box || unreachable(object, true))
            return false;
        pressKey(box, Qt::Key_unknown, Qt::NoModifier, typed.mid(at, length));
        at += length;
    }
    return box && box->text() == expected;
}

bool actLater(QAccessibleInterface* object, int index)
{
    QAccessibleActionInterface* actions = object->actionInterface();
    const QStringList names = actions ? actions->actionNames() : QStringList();
    if (index < 0 || index >= names.size())
        return false;
    // The unique id is kept instead of the pointer, because the object may be gone when the queued
    // call runs; it is looked up again then.
    const QAccessible::Id id = QAccessible::uniqueId(object);
    QMetaObject::invokeMethod(
        qApp,
        [id, name = names.at(index)] {
            QAccessibleInterface* target = QAccessible::accessibleInterface(id);
            // Reach is judged again at the moment the action runs, since the screen may have
            // changed after the call was judged.
            if (target && target->isValid() && target->actionInterface() && !unreachable(target))
                target->actionInterface()->doAction(name);
        },
        Qt::QueuedConnection);
    // True means the action was queued, not that it was done.
    return true;
}

} // namespace desktop::atspi
