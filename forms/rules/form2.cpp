// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/rules/form2.h"

#include "ui_form2.h"

#include "forms/main/form1.h"
#include "forms/messages.h"
#include "forms/rules/figures.h"
#include "platform/msgbox.h"

#include <QCloseEvent>

// Builds the rules window. Its three pictures come from renderFigures, which plays a separate,
// hidden main window of its own and leaves m_form1 untouched.
Form2::Form2(Form1& form1, desktop::MailLauncher launchMail)
    : ui(std::make_unique<Ui::Form2>()), m_form1(form1), m_launchMail(std::move(launchMail))
{
    ui->setupUi(this);
    // CustomizeWindowHint keeps only the hints listed, so the caption has a system menu and a
    // close box but no minimise or maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Closed by its close box, the window is destroyed; the next opening
    // starts it afresh.
    setAttribute(Qt::WA_DeleteOnClose);

    // Rendered in the constructor, so each new rules window replays the figures' game once more.
    const auto figures = forms::renderFigures();
    ui->Image1->setPixmap(figures[0]);
    ui->Image2->setPixmap(figures[1]);
    ui->Image3->setPixmap(figures[2]);

    connect(ui->Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    // Moving over the rest of the window undoes what moving over Label11 does, giving the label a
    // hover highlight.
    connect(ui->client, &platform::Surface::MouseMove, this, &Form2::Form_MouseMove);
    connect(ui->Label11, &platform::Label::MouseMove, this, &Form2::Label11_MouseMove);
    connect(ui->Label11, &platform::Label::Click, this, &Form2::Label11_Click);

    ui->Command1->setFocus();
}

Form2::~Form2() = default;

void Form2::Command1_Click()
{
    // Hidden, not closed, so WA_DeleteOnClose does not destroy the window here.
    hide();
    m_form1.takeBack();
}

void Form2::closeEvent(QCloseEvent* event)
{
    // Runs the same steps as the button. Accepting lets the close go on, and WA_DeleteOnClose then
    // destroys the window.
    Form_Unload();
    event->accept();
}

void Form2::Form_Unload()
{
    hide();
    m_form1.takeBack();
}

void Form2::Label11_MouseMove()
{
    // While the pointer is over the label, it takes this colour and Image4 appears.
    ui->Label11->SetForeColor(0xFF0000);
    ui->Image4->setVisible(true);
}

void Form2::Form_MouseMove()
{
    // Colour 0 and a hidden Image4 restore the label's resting look.
    ui->Label11->SetForeColor(0);
    ui->Image4->setVisible(false);
}

void Form2::Label11_Click()
{
    // Failing to start the mail program is no reason to lose the game.
    if (!m_launchMail())
        platform::MsgBoxInformation(
            this,
            QStringLiteral("Non è stato possibile avviare il programma di posta elettronica."),
            forms::infoTitle());
}
