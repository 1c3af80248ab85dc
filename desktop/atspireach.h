// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "desktop/atspiverdict.h"

#include <QString>
#include <QVariant>

#include <optional>

class QAccessibleInterface;

namespace desktop::atspi {

// What a client of the accessibility bus may act on: what a person at the
// keyboard and mouse could act on at that moment, nothing more. The bus
// guard (atspiguard.cpp) asks these before it hands an acting call (a text
// write, an action, a focus grab, a caret, selection or value change) to
// the bridge or carries it out.

// Why a person could not act on the object now, or nothing when they
// could: the control (or the menu item's menu, or the menu bar it opens
// from) and every ancestor shown and enabled, in the active window, no
// message box or open menu in front of it. With typing, the control must
// also be a text box that takes typing (not read-only).
std::optional<QString> unreachable(QAccessibleInterface* object, bool typing = false);

// The verdict on an acting call: refused (AccessDenied) where a person
// could not do the same now with the keyboard and the mouse; a focus grab
// (GrabFocus, a "SetFocus" action) also where a click or Tab could not put
// the focus on the object.
Verdict judgeReach(QAccessibleInterface* object, const QDBusMessage& message);

// Whether the object takes the keyboard focus from a click or Tab, as
// GrabFocus and a "SetFocus" action would give it.
bool takesFocus(QAccessibleInterface* object);

// The text writes of AT-SPI's EditableText that are carried out as typing.
bool isTypedWrite(const QString& member);

// Carries out such a write on a text box that takes typing, as the keys a
// person would press there: the caret or selection placed, then the
// characters, Delete, or the cut and paste keys. The box's own key handling
// and every handler then run as for typing. Gives whether the box holds the
// text the write asked for.
bool typeWrite(QAccessibleInterface* object, const QString& member,
               const QList<QVariant>& arguments);

// Carries out the object's action of that index (a button's press, a menu
// item's trigger) from the event loop, as a click is handled, if a person
// can still reach the object then: what it opens, a message box among
// them, does not hold up the caller's reply. Gives false when the object
// has no action of that index.
bool actLater(QAccessibleInterface* object, int index);

} // namespace desktop::atspi
