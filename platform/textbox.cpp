// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/textbox.h"

#include "desktop/accessibility.h"
#include "platform/focusable.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>
#include <QProxyStyle>

namespace platform {

namespace {

// The toolkit masks with its own bullet; the game masks with "*".
class AsteriskStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QStyle* asteriskStyle()
{
    static QStyle* style = [] {
        auto* s = new AsteriskStyle;
        s->setParent(qApp); // lives as long as the widgets that use it
        return s;
    }();
    return style;
}

} // namespace

TextBox::TextBox(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_writing)
            Q_EMIT Change(); // typed or pasted by the player
    });
}

void TextBox::SetText(const QString& text)
{
    if (concealed())
        m_concealedText = text.left(maxLength());
    display(concealed() ? QString(m_neverShown ? 0 : m_concealedText.size(), u'*') : text);
    // Raised also when nothing changed, as every write does.
    Q_EMIT Change();
}

void TextBox::display(const QString& shown)
{
    const desktop::QuietText quiet(hasFocus() && !m_raisingGotFocus ? nullptr : this);
    m_writing = true;
    setText(shown);
    m_writing = false;
}

QString TextBox::PasswordChar() const
{
    return echoMode() == Password ? QStringLiteral("*") : QString();
}

void TextBox::SetPasswordChar(const QString& mask)
{
    if (mask.isEmpty()) {
        if (echoMode() == Normal)
            return;
        const QString text = Text();
        setEchoMode(Normal);
        if (!m_neverShown)
            display(text);
        if (!m_revealedDescription.isEmpty())
            setAccessibleDescription(m_revealedDescription);
        return;
    }
    if (echoMode() == Password)
        return;
    if (style() != asteriskStyle())
        setStyle(asteriskStyle());
    if (!m_neverShown)
        m_concealedText = text();
    setEchoMode(Password);
    display(QString(m_neverShown ? 0 : m_concealedText.size(), u'*'));
    if (!m_revealedDescription.isEmpty())
        setAccessibleDescription(m_maskedDescription);
}

void TextBox::setNeverShown(bool neverShown)
{
    if (neverShown == m_neverShown)
        return;
    const QString text = Text();
    m_neverShown = neverShown;
    m_concealedText = text;
    display(concealed() ? QString() : text);
}

void TextBox::setRevealedDescription(const QString& description)
{
    if (m_maskedDescription.isEmpty())
        m_maskedDescription = accessibleDescription();
    m_revealedDescription = description;
    setAccessibleDescription(echoMode() == Password ? m_maskedDescription : description);
}

void TextBox::SetFocus()
{
    checkFocusable(this);
    m_gotFocusRaised = false;
    setFocus(Qt::OtherFocusReason);
    // In an inactive window, or when the box has the focus already, the
    // toolkit delivers no focus event now; the handlers rely on one.
    if (!m_gotFocusRaised)
        raiseGotFocus();
}

void TextBox::focusInEvent(QFocusEvent* event)
{
    // Screen readers hear of the focus first (see QuietText).
    const desktop::QuietText quiet(this);
    QLineEdit::focusInEvent(event);
    // Only a move of the focus inside the program raises GotFocus: the window
    // coming back, or a closed menu, gives the box back the focus it had.
    // A box chosen while its window was inactive (a click that the window
    // manager answers with the activation) does get its GotFocus now.
    const auto reason = event->reason();
    const bool comesBack = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    if (!comesBack || (!m_focusKeptByWindow && !m_gotFocusRaised))
        raiseGotFocus();
    m_focusKeptByWindow = false;
}

void TextBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    const auto reason = event->reason();
    m_focusKeptByWindow = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    m_gotFocusRaised = false;
}

void TextBox::raiseGotFocus()
{
    m_gotFocusRaised = true;
    m_raisingGotFocus = true;
    Q_EMIT GotFocus();
    m_raisingGotFocus = false;
}

void TextBox::setFlat(bool flat)
{
    m_flat = flat;
    setFrame(!flat);
    setTextMargins(flat ? QMargins(1, 1, 1, 1) : QMargins());
    if (flat) {
        QPalette pal = palette();
        pal.setBrush(QPalette::Base, pal.brush(QPalette::Button));
        setPalette(pal);
    }
}

void TextBox::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (!m_flat)
        return;
    // A one-pixel line inside the edge: at a fractional screen scale a line
    // centred on the edge would lose its outer half, and the top border with it.
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace platform
