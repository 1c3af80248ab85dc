// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The main window's remaining commands and gestures: ending the program, the
// rules command, the masking click, the reveal gesture and the coupled
// history lists. The real program's exit is also tested under X11
// (x11/exit_under_x11_test.py).
#include "ruleswindowfixture.h"

#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace {

// A click routed as the window system routes it: to whatever control lies
// under this point of the client area.
void clickClientAt(MainWindowFixture& w, QPoint inClient)
{
    const QPoint inWindow = w.form.centralWidget()->mapTo(&w.form, inClient);
    QTest::mouseClick(w.form.windowHandle(), Qt::LeftButton, {}, inWindow);
}

// The part of Label1 that the history list does not cover.
const QPoint label1Corner(328, 212);

void typeIntoText8(MainWindowFixture& w, const QString& guess)
{
    w.text(5)->SetFocus();
    testsupport::typeText(guess);
}

// Runs the application's event loop until the program ends; action is the
// first event. Returns the loop's exit status (99 if nothing ended it).
int runUntilEnd(const std::function<void()>& action)
{
    QTimer::singleShot(0, action);
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    safety.start(10000);
    return QCoreApplication::exec();
}

} // namespace

class CommandsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void esciEndsTheProgramWithoutOtherHandlers()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        RulesWindowFixture r = openRulesWindow(w);
        r.back()->click(); // hidden after use, still loaded
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        QPointer<QWidget> rules = r.window;
        QCOMPARE(runUntilEnd([&] { QTest::mouseClick(w.command(3), Qt::LeftButton); }), 0);
        QVERIFY(rules); // not unloaded
        QVERIFY(!rules->isVisible());
    }

    void closeBoxEndsTheProgramWithoutOtherHandlers()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        // The rules window was used and hidden: no handler of it may run.
        QTest::keyClick(&w.form, Qt::Key_R, Qt::AltModifier);
        QWidget* rules = testsupport::topLevel("Form2");
        QVERIFY(rules);
        rules->findChild<QAbstractButton*>(QStringLiteral("Command1"))->click();
        QVERIFY(!rules->isVisible());
        QCOMPARE(runUntilEnd([&] { w.form.windowHandle()->close(); }), 0);
    }

    // A disabled window ignores its close box; its close request or a click
    // on it brings the open dialog or rules window to the front instead, and
    // the game goes on.
    void lockedMainWindowBringsTheOtherWindowBack_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("click");
        QTest::newRow("dialog, close request") << "Pilot"
                                               << "Form3" << false;
        QTest::newRow("rules, close request") << "rules"
                                              << "Form2" << false;
        QTest::newRow("dialog, click") << "Pilot"
                                       << "Form3" << true;
        QTest::newRow("rules, click") << "rules"
                                      << "Form2" << true;
    }
    void lockedMainWindowBringsTheOtherWindowBack()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        QFETCH(bool, click);
        MainWindowFixture w;
        QVERIFY(w.showActive());
        w.action(qPrintable(command))->trigger();
        QWidget* other = testsupport::topLevel(qPrintable(window));
        QVERIFY(other);
        QTRY_COMPARE(QApplication::activeWindow(), other);
        // The player was in another program's window.
        QWidget elsewhere(nullptr, Qt::Tool);
        elsewhere.show();
        elsewhere.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &elsewhere);
        QCOMPARE(runUntilEnd([&] {
                     if (click)
                         QTest::mouseClick(w.form.centralWidget(), Qt::LeftButton);
                     else
                         w.form.windowHandle()->close();
                     QTimer::singleShot(300, [] { QCoreApplication::exit(7); });
                 }),
                 7);
        QVERIFY(w.form.isVisible());
        QVERIFY(!w.form.isEnabled());
        QVERIFY(other->isVisible());
        QCOMPARE(QApplication::activeWindow(), other);
        other->close();
    }

    // The dialog and the rules window have no minimise box: a desktop that
    // minimises them anyway (a window manager's menu, Qt's own title bar on
    // Wayland) gets them back at once, and the locked main window is never
    // left alone on the screen.
    void otherWindowMinimisedByTheDesktopComesBack_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::newRow("dialog") << "Pilot"
                                << "Form3";
        QTest::newRow("rules") << "rules"
                               << "Form2";
    }
    void otherWindowMinimisedByTheDesktopComesBack()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        MainWindowFixture w;
        QVERIFY(w.showActive());
        w.action(qPrintable(command))->trigger();
        QWidget* other = testsupport::topLevel(qPrintable(window));
        QVERIFY(other);
        other->windowHandle()->setWindowState(Qt::WindowMinimized);
        QTRY_VERIFY(other->isMinimized());
        QTRY_VERIFY(!other->isMinimized());
        QVERIFY(other->isVisible());
        QVERIFY(!w.form.isEnabled());
        other->close();
    }

    void rulesCommandLocksTheMainWindowAndReusesAHiddenRulesWindow()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        auto* bar = w.form.menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(w.action("rules")).center());
        QWidget* first = testsupport::topLevel("Form2");
        QVERIFY(first);
        QVERIFY(!w.form.isEnabled());
        QVERIFY(!first->parentWidget());
        QPointer<QWidget> kept = first;

        first->findChild<QAbstractButton*>(QStringLiteral("Command1"))->click();
        QVERIFY(w.form.isEnabled());
        QCOMPARE(openRulesWindow(w).window, kept.data()); // the same, not loaded anew

        kept->windowHandle()->close();
        QTRY_VERIFY(!kept);
        QVERIFY(w.form.isEnabled());
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        const RulesWindowFixture fresh = openRulesWindow(w);
        QVERIFY(fresh.window);
        QVERIFY(!w.form.isEnabled());
    }

    void backgroundClickMasksTheSecretDuringAGame()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        typeIntoText8(w, QStringLiteral("012") + Form1::revealCode());
        clickClientAt(w, label1Corner);
        QVERIFY(w.secretRevealed());

        // Clicks on controls are theirs, not the background's.
        for (QWidget* control : QList<QWidget*>{w.text(1), w.text(6), w.list(1), w.list(2)}) {
            clickClientAt(w, control->geometry().center());
            QVERIFY2(w.secretRevealed(), qPrintable(control->objectName()));
        }
        clickClientAt(w, QPoint(150, 170));
        QVERIFY(w.secretMasked());
        // Masking a masked secret changes nothing.
        clickClientAt(w, QPoint(150, 170));
        QVERIFY(w.secretMasked());
    }

    void backgroundClickKeepsAWonGamesSecretReadable()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        w.setSecret(QStringLiteral("0123"));
        w.play(QStringLiteral("0123"));
        QVERIFY(w.secretRevealed());
        for (QWidget* control : QList<QWidget*>{w.label(2), w.label(3), w.picture()})
            clickClientAt(w, control->geometry().center());
        clickClientAt(w, QPoint(150, 170));
        QVERIFY(w.secretRevealed());
        // Nothing to reveal with: the guess boxes are hidden and empty.
        clickClientAt(w, label1Corner);
        QVERIFY(w.secretRevealed());
    }

    void revealCodeIsASignTheFilterKeeps()
    {
        const QString code = Form1::revealCode();
        QCOMPARE(code.size(), 1);
        QVERIFY(!code.at(0).isDigit());
        QVERIFY(code.at(0).unicode() <= 0x35);
    }

    void revealGestureShowsTheSecretAndEmptiesText8()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        const QStringList secret = w.secret();
        typeIntoText8(w, QStringLiteral("012") + Form1::revealCode());
        QCOMPARE(w.text(8)->text(), Form1::revealCode());
        QCOMPARE(QApplication::focusWidget(), w.command(2));

        clickClientAt(w, label1Corner);
        QVERIFY(w.secretRevealed());
        QCOMPARE(w.text(1)->displayText(), secret[0]);
        QCOMPARE(w.text(8)->text(), QString());
        QCOMPARE(w.secret(), secret);
        QCOMPARE(w.list(1)->count(), 0);

        // Again while readable: stays readable, Text8 emptied.
        typeIntoText8(w, QStringLiteral("012") + Form1::revealCode());
        clickClientAt(w, label1Corner);
        QVERIFY(w.secretRevealed());
        QCOMPARE(w.text(8)->text(), QString());
    }

    void label1WithoutTheCodeDoesNothing()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        typeIntoText8(w, QStringLiteral("0125"));
        clickClientAt(w, label1Corner);
        QVERIFY(w.secretMasked());
        QCOMPARE(w.guess(), QStringList({"0", "1", "2", "5"}));
    }

    void revealCodeConfirmedIsJudgedAsAGuess()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        w.setSecret(QStringLiteral("0123"));
        typeIntoText8(w, QStringLiteral("012") + Form1::revealCode());
        testsupport::pressKey(Qt::Key_Return);
        QCOMPARE(w.lines(1), QStringList{QStringLiteral("0 1 2 ") + Form1::revealCode()});
        QCOMPARE(w.lines(2), QStringList{"B B B X"});
        QVERIFY(w.secretMasked());
    }

    void historyListsFollowEachOthersSelection()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        w.setSecret(QStringLiteral("0123"));
        for (const char* guess : {"3210", "1032", "4513", "5402"})
            w.play(QString::fromLatin1(guess));
        QCOMPARE(w.list(1)->ListIndex(), 3);
        QCOMPARE(w.list(2)->ListIndex(), 3);

        // The third line of List2, clicked; then the pointer moves over it.
        QWidget* view2 = w.list(2)->viewport();
        const QPoint third = w.list(2)->visualItemRect(w.list(2)->item(2)).center();
        QTest::mouseClick(view2, Qt::LeftButton, {}, third);
        QCOMPARE(w.list(2)->ListIndex(), 2);
        QCOMPARE(w.list(1)->ListIndex(), 3);
        QTest::mouseMove(view2, third + QPoint(1, 0));
        QCOMPARE(w.list(1)->ListIndex(), 2);

        // No line selected in List1: moving over it clears List2's selection.
        w.list(1)->SetListIndex(-1);
        QTest::mouseMove(w.list(1)->viewport(), QPoint(20, 150));
        QCOMPARE(w.list(2)->ListIndex(), -1);
        QVERIFY(w.list(2)->selectedItems().isEmpty());
    }

    // Alt+C followed at once by a command that locks the main window or
    // starts a new game: the guess is judged before the command, and nothing
    // fires later.
    void accessKeyThenACommandJudgesTheGuessFirst_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Ctrl+P") << "Pilot";
        QTest::newRow("Alt+R") << "rules";
        QTest::newRow("Ctrl+S") << "caso";
    }
    void accessKeyThenACommandJudgesTheGuessFirst()
    {
        QFETCH(QString, command);
        MainWindowFixture w;
        QVERIFY(w.showActive());
        w.setSecret(QStringLiteral("3140"));
        typeIntoText8(w, QStringLiteral("0123"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
        QCOMPARE(w.list(1)->ListCount(), 1);
        w.action(qPrintable(command))->trigger();
        const int lines = w.list(1)->ListCount();
        const auto box = testsupport::closingMessageBox([] { QTest::qWait(300); });
        QVERIFY(!box);
        QCOMPARE(w.list(1)->ListCount(), lines);
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != &w.form && window->isVisible())
                window->close();
    }

    // Alt+C on the winning guess, then Enter at once: one win, and no
    // refusal box over the won game.
    void accessKeyOnTheWinningGuessThenEnterWinsOnce()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        w.setSecret(QStringLiteral("3140"));
        typeIntoText8(w, QStringLiteral("3140"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
        QVERIFY(w.winShown());
        const auto box = testsupport::closingMessageBox([&w] {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w.form,
                            Qt::Key_Return);
            QTest::qWait(300);
        });
        QVERIFY(!box);
        QCOMPARE(w.lines(2), QStringList{"B B B B"});
        QCOMPARE(w.label(2)->text(), QStringLiteral("Hai indovinato con 1 tentativi"));
    }

    void secretBoxesTakeNoTypingAndRevealNothing()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        const QStringList secret = w.secret();
        clickClientAt(w, w.text(2)->geometry().center());
        testsupport::typeText(QStringLiteral("5"));
        QCOMPARE(w.secret(), secret);
        QVERIFY(w.secretMasked());
        QCOMPARE(w.text(2)->displayText(), QStringLiteral("*"));
    }
};

CIFRELLA_TEST_MAIN(CommandsTest)
#include "tst_commands.moc"
