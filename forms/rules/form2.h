// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "desktop/mail.h"

#include <QWidget>

#include <memory>

class Form1;

namespace Ui {
class Form2;
}

// The rules window: the rules text, three pictures of the main window in
// play, and a contact label that starts the e-mail program.
class Form2 : public QWidget
{
    Q_OBJECT

public:
    Form2(Form1& form1, desktop::MailLauncher launchMail);
    ~Form2() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private Q_SLOTS:
    void Command1_Click();
    void Form_MouseMove();
    void Label11_MouseMove();
    void Label11_Click();

private:
    void Form_Unload();

    std::unique_ptr<Ui::Form2> ui;
    Form1& m_form1;
    desktop::MailLauncher m_launchMail;
};
