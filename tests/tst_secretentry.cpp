// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The piloted game: "Pilotata", the secret-entry dialog and its two ways back.
#include "secretentryfixture.h"

#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWindow>

namespace {

// Closes a window as its close box does.
void closeByCloseBox(QWidget* window)
{
    // windowHandle() exists only once the widget has been shown, so callers pass a visible window.
    window->windowHandle()->close();
}

// What the player can see of the main window, to show that nothing changed.
QStringList snapshot(const MainWindowFixture& w)
{
    // Six comma-joined strings cover the secret, the guess, both lists, and the confirm button and
    // mask state as 0 or 1. Two equal snapshots mean nothing visible changed.
    return QStringList{w.secret().join(u','),
                       w.guess().join(u','),
                       w.lines(1).join(u','),
                       w.lines(2).join(u','),
                       QString::number(w.command(2)->isEnabled()),
                       QString::number(w.secretMasked())};
}

} // namespace

// Each slot opens the secret-entry dialog with pilot(w) over a fresh main window. The tests then
// check its layout, input filter and Ok checks, and how it shuts the main window off and gives it
// back.
class SecretEntryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dialogIsLaidOutAsDesigned()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        const SecretEntryFixture d = pilot(w);
        QVERIFY(d.window && d.window->isVisible());
        QCOMPARE(d.window->windowTitle(), QStringLiteral("Combinazione"));
        QCOMPARE(d.window->size(), QSize(225, 130));
        // Equal minimum and maximum sizes mean the dialog cannot be resized.
        QCOMPARE(d.window->minimumSize(), d.window->maximumSize());
        QVERIFY(d.window->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(d.window->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(d.window->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!d.window->parentWidget());
        // The dialog is not modal. The main window is shut off by being disabled, as the later
        // slots check.
        QVERIFY(!d.window->isModal());

        // Listed bottom to top: the frame, then the boxes from Text4 down to Text1, then the Ok
        // button.
        const QList<std::pair<QString, QRect>> layout{
            {"Frame1", {8, 8, 209, 113}}, {"Text4", {144, 32, 25, 19}},
            {"Text3", {112, 32, 25, 19}}, {"Text2", {80, 32, 25, 19}},
            {"Text1", {48, 32, 25, 19}},  {"Command1", {80, 80, 65, 25}}};
        QStringList bottomToTop;
        // Only widget children are counted, so other child objects do not upset the order.
        for (QObject* child : d.window->children())
            if (child->isWidgetType())
                bottomToTop << child->objectName();
        QStringList expected;
        for (const auto& [name, geometry] : layout) {
            expected << name;
            auto* control = d.window->findChild<QWidget*>(name);
            QVERIFY(control);
            QCOMPARE(control->geometry(), geometry);
        }
        QCOMPARE(bottomToTop, expected);
        QCOMPARE(d.window->findChild<QGroupBox*>(QStringLiteral("Frame1"))->title(),
                 QStringLiteral("Inserire combinazione (0 - 5)"));
        QCOMPARE(d.ok()->text(), QStringLiteral("&Ok"));
        // Ok is neither default nor auto-default. Return presses it only when Ok itself has the
        // focus.
        QVERIFY(!d.ok()->isDefault() && !d.ok()->autoDefault());
        for (int i = 1; i <= 4; ++i) {
            // Each box takes one character and shows it in plain view, unlike the masked secret
            // boxes of the main window.
            QCOMPARE(d.text(i)->maxLength(), 1);
            QCOMPARE(d.text(i)->echoMode(), QLineEdit::Normal);
            QVERIFY(d.text(i)->font().bold());
        }

        QCOMPARE(QApplication::focusWidget(), d.text(1));
        // Tab runs Text1, Text2, Text3, Text4, Ok and wraps back to Text1.
        for (QWidget* next : {static_cast<QWidget*>(d.text(2)), static_cast<QWidget*>(d.text(3)),
                              static_cast<QWidget*>(d.text(4)), static_cast<QWidget*>(d.ok()),
                              static_cast<QWidget*>(d.text(1))}) {
            testsupport::pressKey(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    void digitsTypedInTurnLeaveTheFocusOnOk()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        const SecretEntryFixture d = pilot(w);
        // Each accepted character moves the focus on, so after the fourth digit the focus is on
        // Ok.
        testsupport::typeText(QStringLiteral("3140"));
        QCOMPARE(d.entry(), QStringList({"3", "1", "4", "0"}));
        QCOMPARE(QApplication::focusWidget(), d.ok());
    }

    void entryFilterOfTheDialog_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("kept");
        // Per the rows, digits above 5 and letters are dropped, while 5, "+" and a blank are kept.
        QTest::newRow("7") << "7" << false;
        QTest::newRow("a") << "a" << false;
        QTest::newRow("5") << "5" << true;
        QTest::newRow("+") << "+" << true;
        QTest::newRow("blank") << " " << true;
    }
    void entryFilterOfTheDialog()
    {
        QFETCH(QString, typed);
        QFETCH(bool, kept);
        MainWindowFixture w;
        QVERIFY(w.showActive());
        const SecretEntryFixture d = pilot(w);
        testsupport::typeText(QStringLiteral("1"));
        testsupport::typeText(typed);
        QCOMPARE(d.text(2)->text(), kept ? typed : QString());
        // A kept character moves the focus to Text3. A dropped one leaves Text2 empty and focused.
        QCOMPARE(QApplication::focusWidget(), kept ? d.text(3) : d.text(2));
    }

    void clickingBackIntoAFilledBoxEmptiesIt()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        const SecretEntryFixture d = pilot(w);
        testsupport::typeText(QStringLiteral("012"));
        // Clicking a filled box clears only that box and puts the focus in it. Text1 and Text3
        // keep their digits.
        QTest::mouseClick(d.text(2), Qt::LeftButton);
        QCOMPARE(d.entry(), QStringList({"0", "", "2", ""}));
        QCOMPARE(QApplication::focusWidget(), d.text(2));
    }

    void okRefusesAnIncompleteOrRepeatedEntry_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("entry");
        // The rows cover one empty box, a repeated digit and no digits at all.
        QTest::newRow("empty Text4") << "123" << QStringList{"1", "2", "3", ""};
        QTest::newRow("1 1 2 3") << "1123" << QStringList{"1", "1", "2", "3"};
        QTest::newRow("four empty") << "" << QStringList{"", "", "", ""};
    }
    void okRefusesAnIncompleteOrRepeatedEntry()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, entry);
        MainWindowFixture w;
        QVERIFY(w.showActive());
        const SecretEntryFixture d = pilot(w);
        testsupport::typeText(typed);
        const QStringList before = snapshot(w);

        const auto seen = testsupport::closingMessageBox([] {
            // Alt+O is the Ok mnemonic. The 250 ms wait lets the message box appear inside the
            // lambda, so closingMessageBox can close it.
            testsupport::pressKey(Qt::Key_O, Qt::AltModifier);
            QTest::qWait(250);
        });

        QVERIFY(seen);
        QCOMPARE(seen->text,
                 QStringLiteral("La combinazione non è completa o contiene numeri uguali"));
        QCOMPARE(seen->title, QStringLiteral("Cifrella info"));
        QCOMPARE(seen->icon, QMessageBox::Information);
        // A refused entry is left in the boxes as typed, the dialog stays open and the main window
        // stays locked.
        QCOMPARE(d.entry(), entry);
        QVERIFY(d.window->isVisible());
        QVERIFY(!w.form.isEnabled());
        QCOMPARE(snapshot(w), before);
    }

    void acceptedSecretStartsThePilotedGame()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        // One guess is played and "34" typed into the guess boxes, so there is state that the
        // piloted start must clear.
        w.setSecret(QStringLiteral("5432"));
        w.play(QStringLiteral("0125"));
        const QStringList feedback = w.feedback();
        w.text(5)->SetFocus();
        testsupport::typeText(QStringLiteral("34"));

        const SecretEntryFixture d = pilot(w);
        QVERIFY(!w.form.isEnabled());
        // The lists are already empty while the dialog is open, before any secret is accepted.
        QCOMPARE(w.list(1)->count(), 0);
        testsupport::typeText(QStringLiteral("0123"));
        testsupport::pressKey(Qt::Key_Return); // "&Ok" has the focus
        QVERIFY(QTest::qWaitForWindowActive(&w.form));

        QCOMPARE(w.secret(), QStringList({"0", "1", "2", "3"}));
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(w.text(i)->displayText(), QStringLiteral("*"));
        QCOMPARE(w.guess(), QStringList({"", "", "", ""}));
        QCOMPARE(w.list(1)->count(), 0);
        QCOMPARE(w.list(2)->count(), 0);
        // Whatever feedback() reports is left as it was after the earlier guess.
        QCOMPARE(w.feedback(), feedback);
        QVERIFY(w.command(2)->isEnabled());
        QVERIFY(w.form.isEnabled());
        QCOMPARE(QApplication::focusWidget(), w.text(5));
        QVERIFY(!d.window->isVisible());
        // Hidden but loaded, it keeps no digit of the secret.
        QCOMPARE(d.entry(), QStringList({"", "", "", ""}));

        w.play(QStringLiteral("0123"));
        QVERIFY(w.winShown());
        // The count starts again from the piloted start: one guess, "1 tentativi".
        QCOMPARE(w.label(2)->text(), QStringLiteral("Hai indovinato con 1 tentativi"));
    }

    void aSecondPilotataShowsTheSameDialogEmptied()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        const SecretEntryFixture first = pilot(w);
        testsupport::typeText(QStringLiteral("0123"));
        testsupport::pressKey(Qt::Key_Return);
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        const SecretEntryFixture second = pilot(w);
        // The second "Pilotata" reuses the hidden dialog object rather than building a new one.
        QCOMPARE(second.window, first.window);
        QVERIFY(second.window->isVisible());
        QCOMPARE(second.entry(), QStringList({"", "", "", ""}));
    }

    void closingTheDialogKeepsThePreviousSecret_data()
    {
        QTest::addColumn<bool>("afterWin");
        QTest::newRow("mid-game") << false;
        QTest::newRow("after a won game") << true;
    }
    // Closing the dialog by its close box throws away the partial entry. The earlier secret stays
    // and a fresh game starts on it, even after a win.
    void closingTheDialogKeepsThePreviousSecret()
    {
        QFETCH(bool, afterWin);
        MainWindowFixture w;
        QVERIFY(w.showActive());
        w.setSecret(QStringLiteral("2041"));
        w.play(QStringLiteral("0123"));
        if (afterWin)
            w.play(QStringLiteral("2041"));
        QCOMPARE(w.winShown(), afterWin);

        const SecretEntryFixture d = pilot(w);
        QPointer<QWidget> dialog = d.window;
        // Two digits are typed to show that a partial entry is not taken as the secret.
        testsupport::typeText(QStringLiteral("53"));
        closeByCloseBox(d.window);
        QTRY_VERIFY(!dialog); // destroyed
        QVERIFY(QTest::qWaitForWindowActive(&w.form));

        QVERIFY(w.form.isEnabled());
        // The old secret is kept, still masked, while the lists, the win display and the guess
        // boxes are reset as for a new game.
        QCOMPARE(w.secret(), QStringList({"2", "0", "4", "1"}));
        QVERIFY(w.secretMasked());
        QCOMPARE(w.list(1)->count(), 0);
        QCOMPARE(w.list(2)->count(), 0);
        QVERIFY(w.command(2)->isEnabled());
        QVERIFY(!w.winShown());
        for (int i = 5; i <= 8; ++i)
            QVERIFY(w.text(i)->isVisible());
        QCOMPARE(QApplication::focusWidget(), w.text(5));

        // The main window takes input again, and the next "Pilotata" builds
        // a fresh dialog.
        w.play(QStringLiteral("2041"));
        QVERIFY(w.winShown());
        const SecretEntryFixture fresh = pilot(w);
        QVERIFY(fresh.window && fresh.window->isVisible());
        QCOMPARE(fresh.entry(), QStringList({"", "", "", ""}));
        // A freshly built dialog puts the focus on Text1.
        QCOMPARE(QApplication::focusWidget(), fresh.text(1));
    }

    // While the dialog is open, shortcuts sent to either window and clicks on the main window's
    // controls and menu bar must change nothing.
    void mainWindowTakesNoInputWhileTheDialogIsOpen()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        w.setSecret(QStringLiteral("0123"));
        w.play(QStringLiteral("3210"));
        const SecretEntryFixture d = pilot(w);
        testsupport::typeText(QStringLiteral("45"));
        const QStringList before = snapshot(w);
        const QStringList entry = d.entry();
        auto* newMenu = w.form.findChild<QMenu*>(QStringLiteral("new"));

        // Keys pressed in the dialog and keys sent to the main window itself.
        for (QWidget* target : {static_cast<QWidget*>(d.window), static_cast<QWidget*>(&w.form)}) {
            const auto seen = testsupport::closingMessageBox([&] {
                QTest::keyClick(target, Qt::Key_S, Qt::ControlModifier);
                QTest::keyClick(target, Qt::Key_P, Qt::ControlModifier);
                QTest::keyClick(target, Qt::Key_N, Qt::AltModifier);
                QTest::keyClick(target, Qt::Key_C, Qt::AltModifier);
                QTest::keyClick(target, Qt::Key_R, Qt::AltModifier);
                QTest::qWait(250);
            });
            QVERIFY(!seen);
            QVERIFY(!newMenu->isVisible());
        }
        // Clicks on both buttons, a guess box and the menu title must be ignored, like the keys.
        QTest::mouseClick(w.command(2), Qt::LeftButton);
        QTest::mouseClick(w.command(3), Qt::LeftButton);
        QTest::mouseClick(w.text(6), Qt::LeftButton);
        QTest::mouseClick(w.form.menuBar(), Qt::LeftButton, {},
                          w.form.menuBar()->actionGeometry(newMenu->menuAction()).center());
        QVERIFY(!newMenu->isVisible());
        // The snapshot and the dialog's digits are unchanged, the dialog stays visible and the
        // form stays disabled.
        QCOMPARE(snapshot(w), before);
        QCOMPARE(d.entry(), entry);
        QVERIFY(d.window->isVisible());
        QVERIFY(!w.form.isEnabled());
    }
};

CIFRELLA_TEST_MAIN(SecretEntryTest)
#include "tst_secretentry.moc"
