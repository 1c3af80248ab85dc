// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "desktop/mail.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <memory>

namespace platform {
class Random;
class TextBox;
} // namespace platform

namespace Ui {
class Form1;
}

class Form2;
class Form3;

// The main game window. The game's state lives in its controls; the
// handlers below read and write them and keep nothing between events.
class Form1 : public QMainWindow
{
    Q_OBJECT

public:
    // launchMail starts the e-mail program for the rules window.
    explicit Form1(platform::Random& random,
                   desktop::MailLauncher launchMail = desktop::startMailProgram,
                   QWidget* parent = nullptr);
    ~Form1() override;

    // The controls, for the handlers of the other windows.
    Ui::Form1& controls() { return *ui; }

    // The window back to the player after the dialog or the rules window:
    // enabled, shown (brought forward) and the focus in Text5 when it is
    // visible (after a win it is not, and the focus stays).
    void takeBack();

    // Typed into Text8, then a click on Label1 shows the secret: a sign that
    // the entry filter lets stay in a guess box.
    static QString revealCode() { return QStringLiteral("#"); }

protected:
    void closeEvent(QCloseEvent* event) override;

private Q_SLOTS:
    void Form_Load();
    void caso_Click();
    void Pilot_Click();
    void rules_Click();
    void Command3_Click();
    void Form_Click();
    void Label1_Click();
    void List1_MouseMove();
    void List2_MouseMove();
    void Command2_Click();

    void Text5_Change();
    void Text6_Change();
    void Text7_Change();
    void Text8_Change();
    void Text5_GotFocus();
    void Text6_GotFocus();
    void Text7_GotFocus();
    void Text8_GotFocus();

private:
    // The new-game reset, in three runs of steps: the board back to a
    // running game, the guess boxes emptied, the lists cleared.
    void resetBoard();
    void emptyGuessBoxes();
    void clearLists();

    void mask();
    void reveal();
    void randomDraw();

    std::unique_ptr<Ui::Form1> ui;
    platform::Random& m_random;
    desktop::MailLauncher m_launchMail;
    // Positions 1 to 4 of each row of boxes.
    std::array<platform::TextBox*, 4> m_secretBoxes;
    std::array<platform::TextBox*, 4> m_guessBoxes;
    std::array<platform::TextBox*, 4> m_feedbackBoxes;
    // The secret-entry dialog while it is loaded: it is created on first use
    // and destroys itself when closed by its close box.
    QPointer<Form3> m_form3;
    // The rules window, likewise.
    QPointer<Form2> m_form2;
};
