// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/secret_entry/form3.h"

#include "ui_form1.h"
#include "ui_form3.h"

#include "forms/entryfilter.h"
#include "forms/main/form1.h"
#include "forms/messages.h"
#include "game/scoring.h"
#include "platform/msgbox.h"

#include <QCloseEvent>

Form3::Form3(Form1& form1) : ui(std::make_unique<Ui::Form3>()), m_form1(form1)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Closed by its close box, the dialog is destroyed; "Pilotata" builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);

    // Each box's filter is given the control after it, Text1 to Text4, and the last box the Ok
    // button.
    connect(ui->Text1, &platform::TextBox::Change, this, &Form3::Text1_Change);
    connect(ui->Text2, &platform::TextBox::Change, this, &Form3::Text2_Change);
    connect(ui->Text3, &platform::TextBox::Change, this, &Form3::Text3_Change);
    connect(ui->Text4, &platform::TextBox::Change, this, &Form3::Text4_Change);
    // A box that gains the focus is handed to emptyOnFocus, so retyping a position starts from
    // that box alone.
    connect(ui->Text1, &platform::TextBox::GotFocus, this, &Form3::Text1_GotFocus);
    connect(ui->Text2, &platform::TextBox::GotFocus, this, &Form3::Text2_GotFocus);
    connect(ui->Text3, &platform::TextBox::GotFocus, this, &Form3::Text3_GotFocus);
    connect(ui->Text4, &platform::TextBox::GotFocus, this, &Form3::Text4_GotFocus);
    connect(ui->Command1, &QPushButton::clicked, this, &Form3::Command1_Click);

    ui->Text1->setFocus();
}

Form3::~Form3() = default;

void Form3::emptyEntryBoxes()
{
    ui->Text1->SetText(QString());
    ui->Text2->SetText(QString());
    ui->Text3->SetText(QString());
    ui->Text4->SetText(QString());
}

void Form3::Text1_Change()
{
    forms::filterEntry(ui->Text1, ui->Text2);
}

void Form3::Text2_Change()
{
    forms::filterEntry(ui->Text2, ui->Text3);
}

void Form3::Text3_Change()
{
    forms::filterEntry(ui->Text3, ui->Text4);
}

void Form3::Text4_Change()
{
    forms::filterEntry(ui->Text4, ui->Command1);
}

void Form3::Text1_GotFocus()
{
    forms::emptyOnFocus(ui->Text1);
}

void Form3::Text2_GotFocus()
{
    forms::emptyOnFocus(ui->Text2);
}

void Form3::Text3_GotFocus()
{
    forms::emptyOnFocus(ui->Text3);
}

void Form3::Text4_GotFocus()
{
    forms::emptyOnFocus(ui->Text4);
}

void Form3::Command1_Click()
{
    const game::Texts entry{ui->Text1->Text(), ui->Text2->Text(), ui->Text3->Text(),
                            ui->Text4->Text()};
    // For example, 1 1 4 2 or an empty box is refused. The dialog stays open with the entry as
    // typed, so it can be corrected.
    if (game::isRefused(entry)) {
        platform::MsgBoxInformation(this, forms::refusalPrompt(), forms::infoTitle());
        return;
    }
    TransferSecret();
}

// The main window's own boxes and lists are set from here directly.
void Form3::TransferSecret()
{
    Ui::Form1& main = m_form1.controls();
    // The entry must be read before emptyEntryBoxes runs below, or the main window would receive
    // empty texts.
    main.Text1->SetText(ui->Text1->Text());
    main.Text2->SetText(ui->Text2->Text());
    main.Text3->SetText(ui->Text3->Text());
    main.Text4->SetText(ui->Text4->Text());
    // Emptying the guess boxes and both history lists starts the new game with no trace of the
    // previous one.
    main.Text5->SetText(QString());
    main.Text6->SetText(QString());
    main.Text7->SetText(QString());
    main.Text8->SetText(QString());
    main.List1->Clear();
    main.List2->Clear();
    hide();
    // The hidden dialog stays loaded; its boxes must not keep the secret,
    // which any program could read there while it is masked in the game.
    emptyEntryBoxes();
    // Called last, once the main window already holds the new secret.
    m_form1.takeBack();
}

void Form3::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

void Form3::Form_Unload()
{
    // Closing discards the entry: the main window keeps its current secret and history, and only
    // the dialog's boxes are emptied.
    hide();
    emptyEntryBoxes();
    m_form1.takeBack();
}
