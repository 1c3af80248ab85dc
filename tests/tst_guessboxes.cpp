// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Typing a guess: the entry filter of the guess boxes and the focus advance.
#include "mainwindowfixture.h"

#include <QClipboard>
#include <QSignalBlocker>

class GuessBoxesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each box from Text5 to Text8 must keep digits 0–5 and the signs U+0020 to U+002F and erase
    // anything else. A kept character moves the focus on, and from Text8 it moves to Command2.
    void filterKeepsOnlyCharactersUpToFive_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("kept");
        for (char c = '0'; c <= '9'; ++c)
            QTest::addRow("digit %c", c) << QString(QChar(c)) << (c <= '5');
        for (const char* letter : {"a", "z", "A", "Z", "b", "S", "X"})
            QTest::addRow("letter %s", letter) << QString::fromLatin1(letter) << false;
        for (char16_t c = 0x20; c <= 0x2f; ++c)
            QTest::addRow("U+%04X", unsigned(c)) << QString(QChar(c)) << true;
        QTest::newRow("colon") << ":" << false;
        QTest::newRow("at sign") << "@" << false;
        QTest::newRow("tilde") << "~" << false;
        QTest::newRow("accented letter") << QStringLiteral("è") << false;
        QTest::newRow("outside the BMP") << QString::fromUcs4(U"\U0001F600") << false;
    }
    void filterKeepsOnlyCharactersUpToFive()
    {
        QFETCH(QString, typed);
        QFETCH(bool, kept);
        MainWindowFixture w;
        QVERIFY(w.showActive());
        // targets[box − 5] is where a kept character must send the focus: Text5 goes to Text6,
        // Text6 to Text7, Text7 to Text8 and Text8 to Command2.
        const QList<QWidget*> targets{w.text(6), w.text(7), w.text(8), w.command(2)};
        for (int box = 5; box <= 8; ++box) {
            // Focus is set again on each box because a kept character has already moved it on, so
            // every round starts in the box under test.
            w.text(box)->SetFocus();
            testsupport::typeText(typed);
            QCOMPARE(w.text(box)->text(), kept ? typed : QString());
            QCOMPARE(QApplication::focusWidget(), kept ? targets[box - 5] : w.text(box));
            // Text8 has no following box, hence box < 8.
            if (kept && box < 8)
                QCOMPARE(w.text(box + 1)->text(), QString()); // emptied by its focus
        }
    }

    void aSecondCharacterIsRefusedByTheBox()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        {
            // A filled box with the focus, which the handlers never leave.
            const QSignalBlocker quiet(w.text(5));
            w.text(5)->setFocus();
            w.text(5)->setText(QStringLiteral("1"));
        }
        QCOMPARE(QApplication::focusWidget(), w.text(5));
        // The box already holds "1", so this second character must be refused by the box itself:
        // neither its text nor the focus may change.
        testsupport::typeText(QStringLiteral("2"));
        QCOMPARE(w.text(5)->text(), QStringLiteral("1"));
        QCOMPARE(QApplication::focusWidget(), w.text(5));
    }

    // Ctrl+V pastes several characters at once. Only the first counts: it is kept if the filter
    // keeps it, and the rest is dropped. A character outside the BMP counts as one rejected
    // character, so the "1" after it is lost too.
    void pastingSeveralCharactersKeepsAtMostOne_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::newRow("digits") << "123"
                                << "1";
        QTest::newRow("rejected first") << "912"
                                        << "";
        QTest::newRow("letter first") << "a1"
                                      << "";
        QTest::newRow("sign first") << "+9"
                                    << "+";
        QTest::newRow("five then more") << "5a"
                                        << "5";
        QTest::newRow("outside the BMP") << QString::fromUcs4(U"\U0001F600") + u'1' << QString();
    }
    void pastingSeveralCharactersKeepsAtMostOne()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        MainWindowFixture w;
        QVERIFY(w.showActive());
        QApplication::clipboard()->setText(pasted);
        w.text(6)->SetFocus();
        testsupport::pressKey(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.text(6)->text(), kept);
        // The focus moves on to Text7 only when something was kept.
        QCOMPARE(QApplication::focusWidget(), kept.isEmpty() ? w.text(6) : w.text(7));
        // Whatever the paste did, no box may end up with more than one character.
        for (int box = 5; box <= 8; ++box)
            QVERIFY(w.text(box)->text().size() <= 1);
    }

    void text8AdvancesToConfirmNeverBackToText5()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        // The focus is not set first: typing starts in Text5. After Text8 it lands on Command2 and
        // never wraps back to Text5.
        testsupport::typeText(QStringLiteral("0123"));
        QCOMPARE(QApplication::focusWidget(), w.command(2));
        QCOMPARE(w.guess(), QStringList({"0", "1", "2", "3"}));
    }

    void goingBackIntoAFilledBoxEmptiesIt_data()
    {
        QTest::addColumn<bool>("byClick");
        QTest::newRow("click") << true;
        QTest::newRow("Shift+Tab") << false;
    }
    void goingBackIntoAFilledBoxEmptiesIt()
    {
        QFETCH(bool, byClick);
        MainWindowFixture w;
        QVERIFY(w.showActive());
        testsupport::typeText(QStringLiteral("012"));
        QCOMPARE(QApplication::focusWidget(), w.text(8));
        // Clicking goes straight to Text6, while Shift+Tab from Text8 goes one box back to Text7.
        // Either way the box entered is emptied and Text5's "0" is untouched.
        if (byClick)
            QTest::mouseClick(w.text(6), Qt::LeftButton);
        else
            testsupport::pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        QWidget* back = byClick ? w.text(6) : w.text(7);
        QCOMPARE(QApplication::focusWidget(), back);
        QCOMPARE(qobject_cast<platform::TextBox*>(back)->text(), QString());
        QCOMPARE(w.text(5)->text(), QStringLiteral("0"));
    }

    void assigningEmptyByProgramChangesNothingElse()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        testsupport::typeText(QStringLiteral("01"));
        QCOMPARE(QApplication::focusWidget(), w.text(7));
        // Emptying Text5 by program changes no other box and leaves the focus in Text7, unlike
        // focus entering a box, which empties it.
        w.text(5)->SetText(QString());
        QCOMPARE(w.guess(), QStringList({"", "1", "", ""}));
        QCOMPARE(QApplication::focusWidget(), w.text(7));
    }

    void aWholeGameIsPlayedWithDigitsAndEnterAlone()
    {
        MainWindowFixture w(2026);
        QVERIFY(w.showActive());
        const QString secret = w.secret().join(QString());
        // Wrong guesses first: rotations of the secret score four S.
        const QString rotated = secret.mid(1) + secret.left(1);
        // For secret 0123, rotated is 1230: the same digits, each in the wrong place. So the first
        // guess scores S S S S, the second wins, and the count is 2.
        for (const QString& guess : {rotated, secret}) {
            QCOMPARE(QApplication::focusWidget(), w.text(5));
            // Each digit goes to whichever control has the focus; no click is needed. Enter on
            // Command2 judges the guess and brings the focus back to Text5 for the next one.
            for (QChar digit : guess)
                testsupport::typeChar(digit);
            QCOMPARE(QApplication::focusWidget(), w.command(2));
            testsupport::pressKey(Qt::Key_Return);
        }
        QCOMPARE(w.lines(2), QStringList({"S S S S", "B B B B"}));
        QVERIFY(w.winShown());
        QCOMPARE(w.label(2)->text(), QStringLiteral("Hai indovinato con 2 tentativi"));
    }
};

CIFRELLA_TEST_MAIN(GuessBoxesTest)
#include "tst_guessboxes.moc"
