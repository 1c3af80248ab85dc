// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/rules/figures.h"

#include "ui_form1.h"

#include "forms/main/form1.h"
#include "platform/random.h"

#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

namespace forms {

namespace {

// The window frame around the client area, as the classic desktop draws it.
constexpr int border = 3;

// The player's keystrokes: each box gets its character as if typed.
void enterGuess(Ui::Form1& c, const char* guess)
{
    platform::TextBox* boxes[] = {c.Text5, c.Text6, c.Text7, c.Text8};
    for (int i = 0; i < 4; ++i)
        boxes[i]->SetText(QString(QChar::fromLatin1(guess[i])));
    c.Command2->click();
}

// The caption bar of an active window on the classic desktop: a blue
// gradient, the caption in white bold, and the window's buttons.
void drawCaption(QPainter& painter, const QRect& bar, const Form1& form)
{
    QLinearGradient gradient(bar.topLeft(), bar.topRight());
    gradient.setColorAt(0, QColor(0x0a, 0x24, 0x6a));
    gradient.setColorAt(1, QColor(0xa6, 0xca, 0xf0));
    painter.fillRect(bar, gradient);

    // Close, then maximise (disabled: the window has a fixed size) and
    // minimise side by side, from the right.
    const int button = bar.height() - 4;
    QRect box(bar.right() - 1 - button, bar.top() + 2, button, button);
    const auto drawButton = [&](QStyle::StandardPixmap glyph, QIcon::Mode mode) {
        qDrawWinButton(&painter, box, form.palette(), false, &form.palette().button());
        form.style()->standardIcon(glyph).paint(&painter, box.adjusted(2, 2, -2, -2),
                                                Qt::AlignCenter, mode);
    };
    drawButton(QStyle::SP_TitleBarCloseButton, QIcon::Normal);
    box.translate(-button - 2, 0);
    drawButton(QStyle::SP_TitleBarMaxButton, QIcon::Disabled);
    box.translate(-button, 0);
    drawButton(QStyle::SP_TitleBarMinButton, QIcon::Normal);

    QFont font = form.font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(bar.left() + 4, bar.top(), box.left() - bar.left() - 6, bar.height()),
                     Qt::AlignVCenter | Qt::AlignLeft, form.windowTitle());
}

// Draws the main window with a frame and caption bar around what the widget
// itself renders (menu bar and client area), at the picture's size.
QPixmap framed(Form1& form, QSize size, const QWidget* caretIn = nullptr)
{
    // Drawn in the window's logical pixels at the screen's pixel ratio, so
    // that the picture keeps its size and stays sharp on a HiDPI screen.
    const QPixmap content = form.grab();
    const qreal ratio = content.devicePixelRatio();
    const int captionHeight = size.height() - 2 * border - form.height();

    QPixmap picture(size * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(form.palette().color(QPalette::Window));
    QPainter painter(&picture);
    qDrawWinPanel(&painter, QRect(QPoint(), size), form.palette(), false);
    drawCaption(painter, QRect(border, border, size.width() - 2 * border, captionHeight), form);

    const QPoint origin(border, border + captionHeight);
    painter.drawPixmap(origin, content);

    // The blinking caret of the box the player types in next.
    if (caretIn) {
        const QRect box(caretIn->mapTo(&form, QPoint()) + origin, caretIn->size());
        painter.setPen(form.palette().color(QPalette::Text));
        painter.drawLine(box.center().x(), box.top() + 4, box.center().x(), box.bottom() - 4);
    }
    return picture;
}

} // namespace

std::array<QPixmap, 3> renderFigures(const FigureInspector& inspect)
{
    platform::Random random;
    Form1 form(random);
    // Shown for its handlers, but never on the screen.
    form.setAttribute(Qt::WA_DontShowOnScreen);
    // Painted as the active window that the pictures show.
    QPalette palette = form.palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = QPalette::ColorRole(role);
        palette.setBrush(QPalette::Inactive, r, palette.brush(QPalette::Active, r));
    }
    form.setPalette(palette);
    form.show();

    Ui::Form1& c = form.controls();
    c.Text1->SetText(QStringLiteral("1"));
    c.Text2->SetText(QStringLiteral("0"));
    c.Text3->SetText(QStringLiteral("4"));
    c.Text4->SetText(QStringLiteral("2"));
    c.Text5->SetFocus();

    const auto take = [&](int figure, QSize size, const QWidget* caretIn = nullptr) {
        if (inspect)
            inspect(figure, form);
        return framed(form, size, caretIn);
    };
    std::array<QPixmap, 3> figures;
    figures[0] = take(1, {341, 261}, c.Text5);
    for (const char* guess : {"0123", "1034", "1425", "2034", "4013", "2041"})
        enterGuess(c, guess);
    figures[1] = take(2, {340, 261});
    enterGuess(c, "1042");
    figures[2] = take(3, {341, 261});
    return figures;
}

} // namespace forms
