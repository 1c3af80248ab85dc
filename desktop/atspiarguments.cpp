// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/atspiarguments.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QDBusMessage>

using namespace Qt::Literals::StringLiterals;

namespace desktop::atspi {

namespace {

// AT-SPI coordinate types: screen, window, parent.
constexpr uint windowCoordinates = 1;
// Types above 2 are refused outright; type 1 is refused as well while the object has no window.
constexpr uint lastCoordinateType = 2;
// The arguments that name a position in an object's text.
const QStringList textOffsetNames = {u"offset"_s,   u"startOffset"_s, u"endOffset"_s,
                                     u"startPos"_s, u"endPos"_s,      u"position"_s};
// AT-SPI text granularities: character, word, sentence, line, paragraph.
constexpr uint lastTextGranularity = 4;

// Builds the refusal for an index out of range: with limit 3 and value 5 it reads "index 5 is not
// in 0..2"; a limit of 0 leaves no range to name, so the other wording is used.
Verdict outside(const QString& name, int value, int limit)
{
    return refuse(QDBusError::InvalidArgs,
                  limit > 0 ? u"%1 %2 is not in 0..%3"_s.arg(name).arg(value).arg(limit - 1)
                            : u"%1 %2: there is none"_s.arg(name).arg(value));
}

} // namespace

// Reads argumentNames and the message's arguments side by side by position, so at(i) needs at
// least as many arguments as names; the first failing argument ends the walk with its refusal, and
// names with no rule below pass unchecked.
Verdict judgeArguments(QAccessibleInterface* object, const QDBusMessage& message,
                       const QStringList& argumentNames)
{
    const QString interface = message.interface();
    const QString member = message.member();
    const QList<QVariant> arguments = message.arguments();
    QAccessibleTableInterface* table = object->tableInterface();
    // Checked before the loop, since every later table rule dereferences table without testing it.
    if (interface == tableInterface && !table)
        return refuse(QDBusError::UnknownMethod, u"No table here"_s);
    // A table's headers are looked up through its first cell.
    if (interface == tableInterface && member == "GetColumnHeader"_L1 && table->rowCount() == 0)
        return refuse(QDBusError::InvalidArgs, u"The table has no rows"_s);
    if (interface == tableInterface && member == "GetRowHeader"_L1 && table->columnCount() == 0)
        return refuse(QDBusError::InvalidArgs, u"The table has no columns"_s);

    for (qsizetype i = 0; i < argumentNames.size(); ++i) {
        const QString& name = argumentNames.at(i);
        if (name == "coord_type"_L1 || name == "coordType"_L1) {
            // A value that does not convert reads as 0, the first coordinate type, and passes.
            const uint type = arguments.at(i).toUInt();
            if (type > lastCoordinateType)
                return refuse(QDBusError::InvalidArgs, u"Unknown coordinate type %1"_s.arg(type));
            if (type == windowCoordinates && !object->window())
                return refuse(QDBusError::InvalidArgs, u"Not in a window yet"_s);
            continue;
        }
        if (name == "granularity"_L1) {
            // Like the coordinate type, a value that does not convert reads as 0, the first
            // granularity.
            const uint granularity = arguments.at(i).toUInt();
            if (granularity > lastTextGranularity)
                return refuse(QDBusError::InvalidArgs,
                              u"Unknown text granularity %1"_s.arg(granularity));
            continue;
        }
        // Text positions: the bridge walks every character between two of
        // them, and copies as much text as a length asks. -1 (the end) is
        // for reading; a caret, a selection or a write needs a place in the
        // text.
        if (textOffsetNames.contains(name)) {
            QAccessibleTextInterface* text = object->textInterface();
            const int count = text ? text->characterCount() : 0;
            // For a text of 5 characters a read accepts -1..5 and a call that isActing reports
            // accepts 0..5; 5 is the place after the last character, and an object without text
            // allows only -1 or 0.
            const int offset = arguments.at(i).toInt();
            const int lowest = isActing(message) ? 0 : -1;
            if (offset < lowest || offset > count)
                return refuse(
                    QDBusError::InvalidArgs,
                    u"%1 %2 is not in %3..%4"_s.arg(name).arg(offset).arg(lowest).arg(count));
            continue;
        }
        // The length is measured against the argument just before it, taken as the text that goes
        // with it: with "abc" there, 0..3 pass; i > 0 keeps i - 1 in range.
        if (name == "length"_L1 && i > 0) {
            const int length = arguments.at(i).toInt();
            if (length < 0 || length > arguments.at(i - 1).toString().size())
                return refuse(QDBusError::InvalidArgs,
                              u"length %1 is not that of the text"_s.arg(length));
            continue;
        }
        // -1 means no bound is known for this name, so the check after the chain lets the value
        // through.
        int limit = -1;
        if (interface == accessibleInterface && name == "index"_L1)
            limit = object->childCount();
        else if (interface == selectionInterface && name == "childIndex"_L1)
            limit = object->childCount();
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
        else if (interface == selectionInterface && name == "selectedChildIndex"_L1)
            limit = object->selectionInterface() ? object->selectionInterface()->selectedItemCount()
                                                 : 0;
#endif
        else if (interface == tableInterface && name == "row"_L1)
            limit = table->rowCount();
        else if (interface == tableInterface && (name == "column"_L1 || name == "col"_L1))
            limit = table->columnCount();
        else if (interface == tableInterface && name == "index"_L1)
            limit = member == "GetRowColumnExtentsAtIndex"_L1
                        ? table->rowCount() * table->columnCount()
                        : object->childCount();
        const int value = arguments.at(i).toInt();
        // Indexes count from 0: with 4 children 0..3 pass and 4 goes to outside, which also
        // catches every value when the limit is 0.
        if (limit >= 0 && (value < 0 || value >= limit))
            return outside(name, value, limit);
    }
    // An empty Verdict: every argument passed.
    return {};
}

// AT-SPI's boundary types 1 to 4 are word and sentence starts and ends; the
// granularities 1 and 2 are word and sentence.
bool asksWordAtTheEnd(QAccessibleInterface* object, const QDBusMessage& message)
{
    if (message.interface() != textInterfaceName || !object->textInterface())
        return false;
    const QList<QVariant> arguments = message.arguments();
    // The offset is the first argument and the unit the second; value() yields 0 for a missing
    // one, and unit 0 never counts as a search.
    const uint unit = arguments.value(1).toUInt();
    const bool search = message.member() == "GetTextAtOffset"_L1     ? unit >= 1 && unit <= 4
                        : message.member() == "GetStringAtOffset"_L1 ? unit == 1 || unit == 2
                                                                     : false;
    const int count = object->textInterface()->characterCount();
    const int offset = arguments.value(0).toInt();
    // For a 5-character text, offset 5 or -1 with a word or sentence unit gives true; an empty
    // text always gives false.
    return search && count > 0 && (offset == -1 || offset == count);
}

} // namespace desktop::atspi
