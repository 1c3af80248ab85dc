// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QMessageBox;
class QObject;
class QWidget;

// What screen readers get from the windows. Served: Orca 43 and 48 on the
// AT-SPI bus, through Qt's accessibility bridge of Qt 6.4 (no announcement
// event: a notification instead) and Qt 6.8 (announcements). The bus guard
// is atspiguard.h.
namespace desktop {

// How the windows present themselves to assistive technology, installed
// once by the application:
// - a control that the player never sees (property neverShown) exposes
//   nothing: no name, no text, no value;
// - a window with the property accessibleRole ("Dialog") is presented with
//   that role, so a screen reader reads its prompt when it opens;
// - announcements (below) are the toolkit's own announcements where it has
//   them (Qt 6.8 on), notifications before.
void installAccessibilityRules();

// Speaks a message through the screen reader, once the event being handled
// is over, so that it follows what the event did to the focus. Messages of
// one event are joined into one announcement. Does nothing when no
// assistive technology listens.
void announce(QWidget* source, const QString& message);

// Where the toolkit has announcements (Qt 6.8 on), a message box's text goes
// out as one too once the box is up, as results and the win do; before,
// the screen reader reads the box as an alert by itself.
void announceWhenUp(QMessageBox* box);

// While it lives, changes to the control's text and caret are not reported;
// several may live at once. For a box that the program writes while the
// focus is elsewhere, and for a box the focus is arriving at: Qt selects its
// text (Tab) and the box empties itself before Qt reports the focus. A screen
// reader takes such a report, on a box that has the focus by the time it
// reads it, as a silent move of the focus there, and then does not announce
// the box when the focus event comes: on a busy machine Orca said nothing
// after Shift+Tab. The focus event presents the box as it is.
class QuietText
{
public:
    explicit QuietText(const QObject* control);
    ~QuietText();
    QuietText(const QuietText&) = delete;
    QuietText& operator=(const QuietText&) = delete;

private:
    const QObject* m_control = nullptr;
};

} // namespace desktop
