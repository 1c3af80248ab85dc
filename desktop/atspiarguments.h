// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "desktop/atspiverdict.h"

#include <QStringList>

namespace desktop::atspi {

// Whether what a declared call names exists: Qt's bridge looks children,
// table cells and text positions up without checking, and an index past
// the end ends the program. Children, table cells, coordinate types, text
// granularities and positions are judged by the argument's declared name.
Verdict judgeArguments(QAccessibleInterface* object, const QDBusMessage& message,
                       const QStringList& argumentNames);

// Whether the call asks for the word or the sentence at the end of a
// non-empty text, which Qt's search never finds (it steps past the end and
// waits to come back): the guard answers it itself, with nothing there.
bool asksWordAtTheEnd(QAccessibleInterface* object, const QDBusMessage& message);

} // namespace desktop::atspi
