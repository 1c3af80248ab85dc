#pragma once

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

class Form3;

// The main game window. The game's state lives in its controls; the
// handlers below read and write them and keep nothing between events.
class Form1 : public QMainWindow
{
    Q_OBJECT

public:
    explicit Form1(platform::Random& random, QWidget* parent = nullptr);
    ~Form1() override;

    // The controls, for the handlers of the other windows.
    Ui::Form1& controls() { return *ui; }

private Q_SLOTS:
    void Form_Load();
    void caso_Click();
    void Pilot_Click();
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
    // Positions 1 to 4 of each row of boxes.
    std::array<platform::TextBox*, 4> m_secretBoxes;
    std::array<platform::TextBox*, 4> m_guessBoxes;
    std::array<platform::TextBox*, 4> m_feedbackBoxes;
    // The secret-entry dialog while it exists: it is created on first use
    // and destroys itself when closed by its close box.
    QPointer<Form3> m_form3;
};
