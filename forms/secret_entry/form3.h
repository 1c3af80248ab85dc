// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

#include <memory>

class Form1;

namespace Ui {
class Form3;
}

// The secret-entry dialog of the piloted game: a second person types the
// secret, which "&Ok" hands over to the main window.
class Form3 : public QWidget
{
    Q_OBJECT

public:
    explicit Form3(Form1& form1);
    ~Form3() override;

    // Empties the four entry boxes ("Pilotata" does before showing it).
    void emptyEntryBoxes();

protected:
    void closeEvent(QCloseEvent* event) override;

private Q_SLOTS:
    void Text1_Change();
    void Text2_Change();
    void Text3_Change();
    void Text4_Change();
    void Text1_GotFocus();
    void Text2_GotFocus();
    void Text3_GotFocus();
    void Text4_GotFocus();
    void Command1_Click();

private:
    void TransferSecret();
    void Form_Unload();

    std::unique_ptr<Ui::Form3> ui;
    Form1& m_form1;
};
