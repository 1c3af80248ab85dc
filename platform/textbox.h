#pragma once

#include <QLineEdit>

namespace platform {

// A one-line text box with the event timing the handlers are written for:
// every write to its text raises Change at once, nested inside the write
// (also when the text does not change), and SetFocus raises GotFocus before
// it returns. A masked box shows its password character once per character.
class TextBox : public QLineEdit
{
    Q_OBJECT
    // A flat single-line border on the button-face colour instead of the
    // sunken white box.
    Q_PROPERTY(bool flat READ isFlat WRITE setFlat)
    Q_PROPERTY(QString passwordChar READ PasswordChar WRITE SetPasswordChar)

public:
    explicit TextBox(QWidget* parent = nullptr);

    QString Text() const { return text(); }
    void SetText(const QString& text);

    // "" shows the text, "*" shows one "*" per character.
    QString PasswordChar() const;
    void SetPasswordChar(const QString& mask);

    // Moves the focus here; fails like any control call when the box is
    // hidden or its window disabled.
    void SetFocus();

    bool isFlat() const { return m_flat; }
    void setFlat(bool flat);

Q_SIGNALS:
    void Change();
    void GotFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void raiseGotFocus();

    bool m_flat = false;
    // GotFocus was raised for the current focus: by SetFocus, before the
    // toolkit delivered the focus itself.
    bool m_gotFocusRaised = false;
    // The box lost the focus only because its window did (another window,
    // a menu or a message box came in front): getting it back is no move.
    bool m_focusKeptByWindow = false;
};

// SetFocus on any control: a text box raises its GotFocus, as above.
void SetFocus(QWidget* control);

} // namespace platform
