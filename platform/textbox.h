// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLineEdit>

namespace platform {

// A one-line text box with the event timing the handlers are written for:
// every write to its text raises Change at once, nested inside the write
// (also when the text does not change), and SetFocus raises GotFocus before
// it returns. A masked box shows its password character once per character.
//
// A masked box, and a box that the player never sees, keep their text to
// themselves: the line edit underneath holds only the mask (or nothing), so
// no painting, accessibility interface or event can give the text away.
// Masked boxes are read-only for the player.
class TextBox : public QLineEdit
{
    Q_OBJECT
    // A flat single-line border on the button-face colour instead of the
    // sunken white box.
    Q_PROPERTY(bool flat READ isFlat WRITE setFlat)
    Q_PROPERTY(QString passwordChar READ PasswordChar WRITE SetPasswordChar)
    // Never shown to the player: its text is exposed nowhere.
    Q_PROPERTY(bool neverShown READ isNeverShown WRITE setNeverShown)
    // The accessible description while the box shows its text; the designed
    // description holds while it is masked.
    Q_PROPERTY(QString revealedDescription READ revealedDescription WRITE setRevealedDescription)

public:
    explicit TextBox(QWidget* parent = nullptr);

    QString Text() const { return concealed() ? m_concealedText : text(); }
    void SetText(const QString& text);

    // "" shows the text, "*" shows one "*" per character.
    QString PasswordChar() const;
    void SetPasswordChar(const QString& mask);

    // Moves the focus here; fails like any control call when the box is
    // hidden or its window disabled.
    void SetFocus();

    bool isFlat() const { return m_flat; }
    void setFlat(bool flat);
    bool isNeverShown() const { return m_neverShown; }
    void setNeverShown(bool neverShown);
    QString revealedDescription() const { return m_revealedDescription; }
    void setRevealedDescription(const QString& description);

Q_SIGNALS:
    void Change();
    void GotFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool concealed() const { return m_neverShown || echoMode() == Password; }
    // What the line edit itself holds: the text, its mask, or nothing.
    void display(const QString& shown);
    void raiseGotFocus();

    bool m_flat = false;
    bool m_neverShown = false;
    QString m_concealedText;
    QString m_revealedDescription;
    QString m_maskedDescription;
    // A write by the program is under way: its Change follows the write.
    bool m_writing = false;
    // GotFocus is running: what it writes, the focus event presents.
    bool m_raisingGotFocus = false;
    // GotFocus was raised for the current focus: by SetFocus, before the
    // toolkit delivered the focus itself.
    bool m_gotFocusRaised = false;
    // The box lost the focus only because its window did (another window,
    // a menu or a message box came in front): getting it back is no move.
    bool m_focusKeptByWindow = false;
};

} // namespace platform
