// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/main/form1.h"

#include "ui_form1.h"

#include "desktop/windowmanager.h"
#include "forms/entryfilter.h"
#include "forms/messages.h"
#include "forms/rules/form2.h"
#include "forms/secret_entry/form3.h"
#include "game/scoring.h"
#include "game/secret.h"
#include "platform/msgbox.h"
#include "platform/program.h"
#include "platform/window.h"

#include <QCloseEvent>
#include <QLayout>

namespace {

game::Texts texts(const std::array<platform::TextBox*, 4>& boxes)
{
    return {boxes[0]->Text(), boxes[1]->Text(), boxes[2]->Text(), boxes[3]->Text()};
}

} // namespace

Form1::Form1(platform::Random& random, desktop::MailLauncher launchMail, QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::Form1>()), m_random(random),
      m_launchMail(std::move(launchMail))
{
    ui->setupUi(this);
    // "new" is a keyword in C++, so the menu's variable cannot carry its name.
    ui->new_->setObjectName(QStringLiteral("new"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    desktop::keepSecondaryWindowsReachable(this);

    m_secretBoxes = {ui->Text1, ui->Text2, ui->Text3, ui->Text4};
    m_guessBoxes = {ui->Text5, ui->Text6, ui->Text7, ui->Text8};
    m_feedbackBoxes = {ui->Text9, ui->Text10, ui->Text11, ui->Text12};

    connect(ui->caso, &QAction::triggered, this, &Form1::caso_Click);
    connect(ui->Pilot, &QAction::triggered, this, &Form1::Pilot_Click);
    connect(ui->rules, &QAction::triggered, this, &Form1::rules_Click);
    connect(ui->Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(ui->client, &platform::Surface::Click, this, &Form1::Form_Click);
    connect(ui->Label1, &platform::Label::Click, this, &Form1::Label1_Click);
    connect(ui->List1, &platform::ListBox::MouseMove, this, &Form1::List1_MouseMove);
    connect(ui->List2, &platform::ListBox::MouseMove, this, &Form1::List2_MouseMove);
    connect(ui->Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(ui->Text5, &platform::TextBox::Change, this, &Form1::Text5_Change);
    connect(ui->Text6, &platform::TextBox::Change, this, &Form1::Text6_Change);
    connect(ui->Text7, &platform::TextBox::Change, this, &Form1::Text7_Change);
    connect(ui->Text8, &platform::TextBox::Change, this, &Form1::Text8_Change);
    connect(ui->Text5, &platform::TextBox::GotFocus, this, &Form1::Text5_GotFocus);
    connect(ui->Text6, &platform::TextBox::GotFocus, this, &Form1::Text6_GotFocus);
    connect(ui->Text7, &platform::TextBox::GotFocus, this, &Form1::Text7_GotFocus);
    connect(ui->Text8, &platform::TextBox::GotFocus, this, &Form1::Text8_GotFocus);

    // The first focus goes to the first box of the tab order when the window
    // is shown.
    ui->Text5->setFocus();
    Form_Load();
}

// The other windows have no owner; those still loaded end with this one.
Form1::~Form1()
{
    delete m_form2;
    delete m_form3;
}

void Form1::Form_Load()
{
    mask();
    randomDraw();
}

void Form1::caso_Click()
{
    resetBoard();
    emptyGuessBoxes();
    clearLists();
    randomDraw();
    ui->Text5->SetFocus();
}

void Form1::Pilot_Click()
{
    resetBoard();
    clearLists();
    setEnabled(false);
    if (!m_form3)
        m_form3 = new Form3(*this);
    m_form3->emptyEntryBoxes();
    platform::Show(m_form3);
}

void Form1::rules_Click()
{
    setEnabled(false);
    if (!m_form2)
        m_form2 = new Form2(*this, m_launchMail);
    platform::Show(m_form2);
}

void Form1::Command3_Click()
{
    platform::End();
}

void Form1::takeBack()
{
    // Enabled before it is shown: the activation that showing asks for then
    // reaches a window that takes input. The rules window's steps name the
    // two the other way round; nothing runs between them and the desktop's
    // activation comes after both, so the player sees the same either way.
    setEnabled(true);
    platform::Show(this);
    if (ui->Text5->isVisible())
        ui->Text5->SetFocus();
}

// The close box ends the program as "&Esci" does. While the dialog or the
// rules window is open the main window is disabled and ignores it.
void Form1::closeEvent(QCloseEvent* event)
{
    event->accept();
    platform::End();
}

// Only while a game runs: a won game keeps its secret readable.
void Form1::Form_Click()
{
    if (ui->Command2->isEnabled())
        mask();
}

void Form1::Label1_Click()
{
    if (ui->Text8->Text() == revealCode()) {
        reveal();
        ui->Text8->SetText(QString());
    }
}

void Form1::List1_MouseMove()
{
    ui->List2->SetListIndex(ui->List1->ListIndex());
}

void Form1::List2_MouseMove()
{
    ui->List1->SetListIndex(ui->List2->ListIndex());
}

void Form1::Command2_Click()
{
    if (game::isRefused(texts(m_guessBoxes))) {
        platform::MsgBoxInformation(this, forms::refusalPrompt(), forms::infoTitle());
        return;
    }
    ui->List1->AddItem(game::joinLine(texts(m_guessBoxes)));

    for (int position = 0; position < 4; ++position) {
        const QString letter =
            game::positionLetter(texts(m_secretBoxes), m_guessBoxes[position]->Text(), position);
        m_feedbackBoxes[position]->SetText(letter);
    }

    // The sorted List3 puts the letters in alphabetical order.
    for (const platform::TextBox* box : m_feedbackBoxes)
        ui->List3->AddItem(box->Text());
    ui->List2->AddItem(game::joinLine(
        {ui->List3->List(0), ui->List3->List(1), ui->List3->List(2), ui->List3->List(3)}));

    ui->List1->SetListIndex(ui->List1->ListCount() - 1);
    ui->List2->SetListIndex(ui->List2->ListCount() - 1);
    ui->List3->Clear();
    emptyGuessBoxes();
    ui->Text5->SetFocus();

    const auto letters = texts(m_feedbackBoxes);
    if (std::ranges::all_of(letters, [](const QString& l) { return l == game::Right; })) {
        ui->Picture1->setVisible(true);
        ui->Label2->SetCaption(
            QStringLiteral("Hai indovinato con %1 tentativi").arg(ui->List1->ListCount()));
        ui->Label2->setVisible(true);
        ui->Label3->setVisible(true);
        reveal();
        for (platform::TextBox* box : m_guessBoxes)
            box->setVisible(false);
        ui->Command2->setEnabled(false);
    }
}

void Form1::Text5_Change()
{
    forms::filterEntry(ui->Text5, ui->Text6);
}

void Form1::Text6_Change()
{
    forms::filterEntry(ui->Text6, ui->Text7);
}

void Form1::Text7_Change()
{
    forms::filterEntry(ui->Text7, ui->Text8);
}

void Form1::Text8_Change()
{
    forms::filterEntry(ui->Text8, ui->Command2);
}

void Form1::Text5_GotFocus()
{
    forms::emptyOnFocus(ui->Text5);
}

void Form1::Text6_GotFocus()
{
    forms::emptyOnFocus(ui->Text6);
}

void Form1::Text7_GotFocus()
{
    forms::emptyOnFocus(ui->Text7);
}

void Form1::Text8_GotFocus()
{
    forms::emptyOnFocus(ui->Text8);
}

void Form1::resetBoard()
{
    ui->Command2->setEnabled(true);
    ui->Picture1->setVisible(false);
    ui->Label2->setVisible(false);
    ui->Label3->setVisible(false);
    mask();
    for (platform::TextBox* box : m_guessBoxes)
        box->setVisible(true);
}

void Form1::emptyGuessBoxes()
{
    for (platform::TextBox* box : m_guessBoxes)
        box->SetText(QString());
}

void Form1::clearLists()
{
    ui->List1->Clear();
    ui->List2->Clear();
    ui->List3->Clear();
}

void Form1::mask()
{
    for (platform::TextBox* box : m_secretBoxes)
        box->SetPasswordChar(QStringLiteral("*"));
}

void Form1::reveal()
{
    for (platform::TextBox* box : m_secretBoxes)
        box->SetPasswordChar(QString());
}

// Every pass is written into the boxes, rejected ones too; the boxes are
// masked by then, so the player never sees a rejected pass.
void Form1::randomDraw()
{
    game::drawSecret(m_random, [this](const game::Digits& digits) {
        for (int position = 0; position < 4; ++position)
            m_secretBoxes[position]->SetText(QString::number(digits[position]));
    });
}
