// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Judging a confirmed guess: the letters, the history lists, refusals and
// the win.
#include "mainwindowfixture.h"

#include "game/scoring.h"
#include "platform/focus.h"

#include <QSignalBlocker>

namespace {

// Fills the guess boxes as they stand after typing, without running their
// handlers (a box with nothing typed stays empty).
void fillGuess(MainWindowFixture& w, const QStringList& guess)
{
    // Each box's signals are blocked only while its own text is set; the blocker ends with each
    // round of the loop.
    for (int i = 0; i < 4; ++i) {
        const QSignalBlocker quiet(w.text(i + 5));
        w.text(i + 5)->setText(guess[i]);
    }
}

// Takes the list by value and sorts the copy, so {"X","B","S","B"} gives "B B S X", the order of
// List2's lines.
QString sortedLine(QStringList letters)
{
    letters.sort();
    return letters.join(u' ');
}

const QString refusal = QStringLiteral("La combinazione non è completa o contiene numeri uguali");

} // namespace

class JudgingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row holds the secret, the typed characters, the expected List1 line, the letters by
    // position and the sorted List2 line. Example: 5103 against 0123 gives X for 5, B for 1, S for
    // 0 and B for 3, which sorts to B B S X.
    void scoresAndRecordsAGuess_data()
    {
        QTest::addColumn<QString>("secret");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("guessLine");
        QTest::addColumn<QStringList>("byPosition");
        QTest::addColumn<QString>("feedbackLine");
        QTest::newRow("all misplaced") << "0123"
                                       << "3210"
                                       << "3 2 1 0" << QStringList{"S", "S", "S", "S"} << "S S S S";
        QTest::newRow("X B S B sorts to B B S X")
            << "0123"
            << "5103"
            << "5 1 0 3" << QStringList{"X", "B", "S", "B"} << "B B S X";
        QTest::newRow("sign recorded as typed")
            << "0123"
            << "+123"
            << "+ 1 2 3" << QStringList{"X", "B", "B", "B"} << "B B B X";
        QTest::newRow("blank recorded as typed")
            << "1042"
            << "0 15"
            << "0   1 5" << QStringList{"S", "X", "S", "X"} << "S S X X";
        // Secrets set by the test may hold signs. Against !0+1, guess +!01 gives S for '+', S for
        // '!', S for '0' and B for '1'.
        QTest::newRow("piloted signs in the secret")
            << "!0+1"
            << "+!01"
            << "+ ! 0 1" << QStringList{"S", "S", "S", "B"} << "B S S S";
    }
    void scoresAndRecordsAGuess()
    {
        QFETCH(QString, secret);
        QFETCH(QString, typed);
        QFETCH(QString, guessLine);
        QFETCH(QStringList, byPosition);
        QFETCH(QString, feedbackLine);

        MainWindowFixture w;
        QVERIFY(w.showActive());
        w.setSecret(secret);
        w.play(typed);

        QCOMPARE(w.lines(1), QStringList{guessLine});
        QCOMPARE(w.lines(2), QStringList{feedbackLine});
        QCOMPARE(w.feedback(), byPosition);
        QCOMPARE(w.list(1)->ListIndex(), 0);
        QCOMPARE(w.list(2)->ListIndex(), 0);
        QCOMPARE(w.list(3)->ListCount(), 0);
        QCOMPARE(w.guess(), QStringList({"", "", "", ""}));
        QCOMPARE(QApplication::focusWidget(), w.text(5));
        QVERIFY(w.command(2)->isEnabled());
        QVERIFY(!w.winShown());
        QVERIFY(w.secretMasked());
    }

    // Judges every guess of four different digits 0–5 against 2504 in one game. Leaving out the
    // secret itself leaves 360 − 1 = 359 guesses, all recorded in List1, and no win.
    void everyGuessAgainstASecretGetsItsSortedLine()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        const QString secret = QStringLiteral("2504");
        w.setSecret(secret);
        int judged = 0;
        for (char a = '0'; a <= '5'; ++a)
            for (char b = '0'; b <= '5'; ++b)
                for (char c = '0'; c <= '5'; ++c)
                    for (char d = '0'; d <= '5'; ++d) {
                        const char digits[] = {a, b, c, d};
                        const QString guess = QString::fromLatin1(digits, 4);
                        if (game::isRefused({guess.mid(0, 1), guess.mid(1, 1), guess.mid(2, 1),
                                             guess.mid(3, 1)}))
                            continue;
                        if (guess == secret)
                            continue;
                        QStringList letters;
                        for (int i = 0; i < 4; ++i) {
                            // The expected letters are counted here without positionLetter. The
                            // secret's digits are different, so indexOf finds the only occurrence:
                            // at == i gives B, another place gives S, -1 gives X.
                            const int at = secret.indexOf(guess[i]);
                            letters << (at == i ? "B" : at >= 0 ? "S" : "X");
                        }
                        // Filling the boxes and clicking directly skips the typing handlers. Each
                        // new List2 line is the last one, so it is read at ListCount() − 1.
                        fillGuess(w, {guess.mid(0, 1), guess.mid(1, 1), guess.mid(2, 1),
                                      guess.mid(3, 1)});
                        w.command(2)->click();
                        ++judged;
                        QCOMPARE(w.list(2)->List(w.list(2)->ListCount() - 1), sortedLine(letters));
                        QCOMPARE(w.feedback(), letters);
                    }
        QCOMPARE(judged, 359);
        QCOMPARE(w.list(1)->ListCount(), 359);
        QVERIFY(!w.winShown());
    }

    void firstTryWinShowsTheCountOne()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        w.setSecret(QStringLiteral("0123"));
        w.play(QStringLiteral("0123"));

        QCOMPARE(w.lines(2), QStringList{"B B B B"});
        QVERIFY(w.winShown());
        QCOMPARE(w.label(2)->text(), QStringLiteral("Hai indovinato con 1 tentativi"));
        QCOMPARE(w.label(3)->text(), QStringLiteral("ESATTO!!!"));
        QVERIFY(w.secretRevealed());
        QCOMPARE(w.text(1)->displayText(), QStringLiteral("0"));
        // On a win the four guess boxes are hidden inside the window and Command2 is disabled.
        for (int i = 5; i <= 8; ++i)
            QVERIFY(!w.text(i)->isVisibleTo(&w.form));
        QVERIFY(!w.command(2)->isEnabled());
    }

    void refusesIncompleteOrRepeatedGuessesAndChangesNothing_data()
    {
        QTest::addColumn<QStringList>("guess");
        QTest::newRow("1 1 2 3") << QStringList{"1", "1", "2", "3"};
        QTest::newRow("two empty") << QStringList{"1", "", "", "3"};
        QTest::newRow("three empty") << QStringList{"", "", "", "3"};
        QTest::newRow("four empty") << QStringList{"", "", "", ""};
        QTest::newRow("only Text5 empty") << QStringList{"", "1", "2", "3"};
        QTest::newRow("only Text6 empty") << QStringList{"0", "", "2", "3"};
        QTest::newRow("only Text7 empty") << QStringList{"0", "1", "", "3"};
        QTest::newRow("only Text8 empty") << QStringList{"0", "1", "2", ""};
    }
    void refusesIncompleteOrRepeatedGuessesAndChangesNothing()
    {
        QFETCH(QStringList, guess);
        MainWindowFixture w;
        QVERIFY(w.showActive());
        w.setSecret(QStringLiteral("0123"));
        // One guess is judged first, so the history is not empty and can be checked to be
        // unchanged after the refusal.
        w.play(QStringLiteral("5103"));
        fillGuess(w, guess);
        // The focus on Command2 makes the Return press below press it.
        platform::SetFocus(w.command(2));
        const QStringList feedback = w.feedback();

        const auto seen =
            testsupport::closingMessageBox([] { testsupport::pressKey(Qt::Key_Return); });

        // The Return press must raise exactly one application-modal information box with only OK
        // and the refusal text.
        QVERIFY(seen);
        QCOMPARE(seen->text, refusal);
        QCOMPARE(seen->title, QStringLiteral("Cifrella info"));
        QCOMPARE(seen->icon, QMessageBox::Information);
        QCOMPARE(seen->buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(seen->modality, Qt::ApplicationModal);
        // A refused guess stays in the boxes and the focus stays on Command2, so nothing needs
        // typing again.
        QCOMPARE(w.guess(), guess);
        QCOMPARE(w.feedback(), feedback);
        QCOMPARE(w.lines(1), QStringList{"5 1 0 3"});
        QCOMPARE(w.lines(2), QStringList{"B B S X"});
        QCOMPARE(QApplication::focusWidget(), w.command(2));
    }

    void wonGameCountsTheRecordedGuessesAndBlocksConfirmation()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        w.setSecret(QStringLiteral("1042"));
        // Six wrong guesses, then a refused one, then the secret. The win must count 7, the
        // recorded lines, not the 8 confirmations.
        for (const char* guess : {"0123", "1034", "1425", "2034", "4013", "2041"})
            w.play(QString::fromLatin1(guess));
        // A refused guess is not counted.
        fillGuess(w, {"1", "1", "2", "3"});
        QVERIFY(testsupport::closingMessageBox([&] { w.command(2)->click(); }));
        w.play(QStringLiteral("1042"));

        QCOMPARE(w.lines(1), QStringList({"0 1 2 3", "1 0 3 4", "1 4 2 5", "2 0 3 4", "4 0 1 3",
                                          "2 0 4 1", "1 0 4 2"}));
        QCOMPARE(w.lines(2), QStringList({"S S S X", "B B S X", "B S S X", "B S S X", "B S S X",
                                          "B B S S", "B B B B"}));
        QCOMPARE(w.label(2)->text(), QStringLiteral("Hai indovinato con 7 tentativi"));
        // Both lists end on the winning line, index 6.
        QCOMPARE(w.list(1)->ListIndex(), 6);
        QCOMPARE(w.list(2)->ListIndex(), 6);

        // Confirmation does nothing any more: no message box, no new line.
        const auto tryConfirm = [&](const std::function<void()>& press) {
            const auto seen = testsupport::closingMessageBox([&] {
                press();
                // Anything queued by the press has run by then (the
                // toolkit's animated click would take 100 ms).
                QTest::qWait(250);
            });
            QVERIFY(!seen);
            QCOMPARE(w.list(1)->ListCount(), 7);
        };
        tryConfirm([&] { QTest::mouseClick(w.command(2), Qt::LeftButton); });
        tryConfirm([&] { testsupport::pressKey(Qt::Key_C, Qt::AltModifier); });
        tryConfirm([&] { QTest::keyClick(w.command(2), Qt::Key_Space); });
        tryConfirm([&] { QTest::keyClick(w.command(2), Qt::Key_Return); });
    }

    void confirmIsPressedByClickAltCSpaceAndEnter_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("click") << 0;
        QTest::newRow("Alt+C") << 1;
        QTest::newRow("Space") << 2;
        QTest::newRow("Enter") << 3;
        QTest::newRow("keypad Enter") << 4;
    }
    // way selects one of the five presses. The line is checked right after the press, with no
    // wait, so each one must judge the guess immediately.
    void confirmIsPressedByClickAltCSpaceAndEnter()
    {
        QFETCH(int, way);
        MainWindowFixture w;
        QVERIFY(w.showActive());
        w.setSecret(QStringLiteral("0123"));
        // Text5 gets the focus explicitly, so the four typed digits fill the boxes in order and
        // leave the focus on Command2 for the keys below.
        w.text(5)->SetFocus();
        testsupport::typeText(QStringLiteral("3210"));
        QCOMPARE(QApplication::focusWidget(), w.command(2));
        switch (way) {
        case 0:
            QTest::mouseClick(w.command(2), Qt::LeftButton);
            break;
        case 1:
            testsupport::pressKey(Qt::Key_C, Qt::AltModifier);
            break;
        case 2:
            testsupport::pressKey(Qt::Key_Space);
            break;
        case 3:
            testsupport::pressKey(Qt::Key_Return);
            break;
        case 4:
            // Keypad Enter arrives as Key_Enter with KeypadModifier, a different key from Return
            // in case 3.
            testsupport::pressKey(Qt::Key_Enter, Qt::KeypadModifier);
            break;
        }
        // Every way presses the button at once: an access key too, without
        // the toolkit's animated click.
        QCOMPARE(w.lines(1), QStringList{"3 2 1 0"});
    }
};

CIFRELLA_TEST_MAIN(JudgingTest)
#include "tst_judging.moc"
