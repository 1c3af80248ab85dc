#pragma once

#include <QString>

class QObject;
class QWidget;

namespace platform {

// How the windows present themselves to assistive technology, installed
// once by the application:
// - a control that the player never sees (property neverShown) exposes
//   nothing: no name, no text, no value;
// - a window with the property accessibleRole ("Dialog") is presented with
//   that role, so a screen reader reads its prompt when it opens;
// - announcements (below) are notifications.
void installAccessibilityRules();

// Tells assistive technology that the control has the focus now. A text box
// reports it before its GotFocus handler runs: the handler may empty the box,
// and a screen reader that learns of the change first would take the focus
// as already known and stay silent.
void reportFocus(QWidget* control);

// Speaks a message through the screen reader, once the event being handled
// is over, so that it follows what the event did to the focus. Messages of
// one event are joined into one announcement. Does nothing when no
// assistive technology listens.
void announce(QWidget* source, const QString& message);

// While it lives, caret moves of the control are not reported. A box that
// the program empties without giving it the focus has a caret that moves
// nowhere a player is; a screen reader would take the report as a silent
// move of the focus and not announce the box when the focus does arrive.
class QuietCaret
{
public:
    explicit QuietCaret(const QObject* control);
    ~QuietCaret();
    QuietCaret(const QuietCaret&) = delete;
    QuietCaret& operator=(const QuietCaret&) = delete;

private:
    bool m_installed = false;
};

} // namespace platform
