// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What assistive technology learns of the windows: Italian names, a masked
// secret that stays unreadable, and nothing from controls never shown.
#include "mainwindowfixture.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

// Tests read every control through Qt's accessibility interface for the widget, the same object an
// assistive client is handed, rather than through the widget's own getters.
QAccessibleInterface* accessible(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget);
}

// Everything an assistive client can read of a control.
QString readable(QWidget* widget)
{
    // Joins name, value, description, the full text and each child's name with '|' separators. A
    // control that exposes nothing, with no text interface and no children, yields "||", so
    // removing '|' leaves an empty string.
    QAccessibleInterface* a = accessible(widget);
    QString all = a->text(QAccessible::Name) + u'|' + a->text(QAccessible::Value) + u'|' +
                  a->text(QAccessible::Description);
    // Only controls with a text interface add their whole text, from 0 to characterCount(); for
    // the others the three texts and the children are all that is read.
    if (QAccessibleTextInterface* text = a->textInterface())
        all += u'|' + text->text(0, text->characterCount());
    // Child names are where the rows of a list appear, so the history lists are read through this
    // loop.
    for (int i = 0; i < a->childCount(); ++i)
        all += u'|' + a->child(i)->text(QAccessible::Name);
    return all;
}

// What the line edit under a text box holds, and so what anything outside
// the game can read of it or be told of it (the events on the accessibility
// bus are checked with the real bus, in a11y/orca_test.py).
QString widgetText(platform::TextBox* box)
{
    // Reads the QLineEdit's own text rather than TextBox::Text(), so the result is what Qt, and
    // anything asking Qt, can see. This can differ from the game's value: "*" for a masked digit,
    // empty for a hidden one.
    return static_cast<QLineEdit*>(box)->text();
}

} // namespace

class AccessibilityTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void controlsHaveItalianNames_data()
    {
        // Each row pairs a child's object name with the accessible name expected for it.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        // Each pass adds a secret box and a guess box. For i = 2 it adds Text2 "Cifra segreta 2"
        // and Text6 "Cifra 2 del tentativo", so Text1 to Text8 are all covered.
        for (int i = 1; i <= 4; ++i) {
            QTest::addRow("Text%d", i)
                << QStringLiteral("Text%1").arg(i) << QStringLiteral("Cifra segreta %1").arg(i);
            QTest::addRow("Text%d", i + 4) << QStringLiteral("Text%1").arg(i + 4)
                                           << QStringLiteral("Cifra %1 del tentativo").arg(i);
        }
        QTest::newRow("Command2") << "Command2"
                                  << "Conferma combinazione";
        QTest::newRow("Command3") << "Command3"
                                  << "Esci";
        QTest::newRow("List1") << "List1"
                               << "Combinazioni tentate";
        QTest::newRow("List2") << "List2"
                               << "Risposte";
        QTest::newRow("Picture1") << "Picture1"
                                  << "Faccina sorridente";
    }
    void controlsHaveItalianNames()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        // The window is never shown here, so the names must already be set before the first show.
        MainWindowFixture w;
        QCOMPARE(accessible(w.form.findChild<QWidget*>(control))->text(QAccessible::Name), name);
    }

    void maskedSecretIsNeverReadable()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        w.setSecret(QStringLiteral("3140"));
        for (int i = 1; i <= 4; ++i) {
            QAccessibleInterface* a = accessible(w.text(i));
            // With the secret "3140", box 1 holds 3 but its value reads "*". Any text interface
            // may hold only stars, checked by removing them and expecting nothing left.
            QCOMPARE(a->text(QAccessible::Value), QStringLiteral("*"));
            QVERIFY(a->state().passwordEdit);
            if (QAccessibleTextInterface* text = a->textInterface())
                QVERIFY(text->text(0, text->characterCount()).remove(u'*').isEmpty());
        }
        // Once the game is won the secret is on screen, and readable.
        w.play(QStringLiteral("3140"));
        // After the winning guess, box 1 shows the first digit of "3140".
        QCOMPARE(accessible(w.text(1))->text(QAccessible::Value), QStringLiteral("3"));
    }

    void controlsNeverShownExposeNothing()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        w.setSecret(QStringLiteral("0123"));
        w.play(QStringLiteral("5103")); // the feedback boxes now hold X B S B
        // Boxes 9 to 12 are the feedback boxes. A non-empty Text() proves the game holds a value,
        // while an empty readable() and no text interface prove nothing of it is exposed.
        for (int i = 9; i <= 12; ++i) {
            QVERIFY(!w.text(i)->Text().isEmpty());
            QCOMPARE(readable(w.text(i)).remove(u'|'), QString());
            QVERIFY(!accessible(w.text(i))->textInterface());
        }
        // List 3 is never shown and exposes no name, value or rows.
        QCOMPARE(readable(w.list(3)).remove(u'|'), QString());
    }

    void historyAndWinMessageAreRead()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        w.setSecret(QStringLiteral("0123"));
        w.play(QStringLiteral("5103"));
        w.play(QStringLiteral("0123"));
        // Two guesses leave the first one in list 1 as spaced digits, and its answer in list 2,
        // read through the child names.
        QVERIFY(readable(w.list(1)).contains(QStringLiteral("5 1 0 3")));
        QVERIFY(readable(w.list(2)).contains(QStringLiteral("B B S X")));
        // The count in the message, 2, matches the two play() calls above.
        QCOMPARE(accessible(w.label(2))->text(QAccessible::Name),
                 QStringLiteral("Hai indovinato con 2 tentativi"));
        QVERIFY(!accessible(w.label(2))->state().invisible);
    }

    void maskedAndHiddenTextsNeverReachTheWidgets()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        w.action("caso")->trigger();
        w.setSecret(QStringLiteral("3140"));
        w.play(QStringLiteral("0123")); // the feedback boxes now hold S B X S
        for (int i = 1; i <= 4; ++i) {
            QCOMPARE(widgetText(w.text(i)), QStringLiteral("*"));
            QVERIFY(!w.text(i + 8)->Text().isEmpty());
            // The hidden feedback value is kept by the game but never written into the line edit.
            QCOMPARE(widgetText(w.text(i + 8)), QString());
        }
        // List 3 never receives rows, not just hides them.
        QCOMPARE(w.list(3)->count(), 0);
        QCOMPARE(accessible(w.text(1))->text(QAccessible::Description),
                 QStringLiteral("Nascosta finché la partita non è vinta"));

        // Won, the secret is on screen and readable, and says so.
        w.play(QStringLiteral("3140"));
        QCOMPARE(widgetText(w.text(1)), QStringLiteral("3"));
        QCOMPARE(accessible(w.text(1))->text(QAccessible::Value), QStringLiteral("3"));
        QCOMPARE(accessible(w.text(1))->text(QAccessible::Description), QStringLiteral("Svelata"));
        // Triggering "caso" again after a win brings back the "*" mask and the hidden description
        // on box 1.
        w.action("caso")->trigger();
        QCOMPARE(widgetText(w.text(1)), QStringLiteral("*"));
        QCOMPARE(accessible(w.text(1))->text(QAccessible::Description),
                 QStringLiteral("Nascosta finché la partita non è vinta"));
    }

    // A screen reader asks where a scroll bar's container is when the
    // scroll bar moves; the list does not know its containers and warned.
    void historyListsScrollBarsSitQuietly()
    {
        // Any warning matching "indexOfChild" fails the test, which is how the warning named above
        // is caught.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("indexOfChild")));
        MainWindowFixture w;
        QVERIFY(w.showActive());
        for (platform::ListBox* list : {w.list(1), w.list(2)}) {
            // Only direct children are searched, matching Qt's scroll area containers; one each
            // for the horizontal and vertical bar is expected.
            const auto containers = list->findChildren<QWidget*>(
                QRegularExpression(QStringLiteral("^qt_scrollarea_[hv]container$")),
                Qt::FindDirectChildrenOnly);
            QCOMPARE(containers.size(), 2);
            for (QWidget* container : containers) {
                QAccessibleInterface* parent = accessible(container)->parent();
                QVERIFY(parent);
                // The test asserts that the container's accessible parent is the list's parent
                // widget, and that this parent gives -1 when asked for the container's index.
                QCOMPARE(parent->object(), list->parentWidget());
                QCOMPARE(parent->indexOfChild(accessible(container)), -1);
            }
        }
    }

    void secondaryWindowsArePresentedAsDialogs()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        // The "Pilot" action opens Form3, which is closed before "rules" opens Form2, so each
        // topLevel lookup finds the intended window.
        w.action("Pilot")->trigger();
        QWidget* dialog = testsupport::topLevel("Form3");
        QVERIFY(dialog);
        QCOMPARE(accessible(dialog)->role(), QAccessible::Dialog);
        QCOMPARE(accessible(dialog)->text(QAccessible::Name), QStringLiteral("Combinazione"));
        QCOMPARE(accessible(dialog)->text(QAccessible::Description),
                 QStringLiteral("Inserire combinazione (0 - 5)"));
        dialog->close();
        w.action("rules")->trigger();
        QWidget* rules = testsupport::topLevel("Form2");
        QVERIFY(rules);
        QCOMPARE(accessible(rules)->role(), QAccessible::Dialog);
        QCOMPARE(accessible(rules)->text(QAccessible::Name), QStringLiteral("Cifrella 6 _Guida"));
        rules->close();
    }

    void refusalMessageBoxIsRead()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        QString heard;
        const auto seen = testsupport::closingMessageBox([&] {
            // Queued before the click, this reads the name of whatever modal widget is up when it
            // runs, together with its children's names, the way a screen reader would read them.
            QTimer::singleShot(0, [&] {
                if (QWidget* box = QApplication::activeModalWidget()) {
                    QAccessibleInterface* a = accessible(box);
                    heard = a->text(QAccessible::Name);
                    for (int i = 0; i < a->childCount(); ++i)
                        heard += u'|' + a->child(i)->text(QAccessible::Name);
                }
            });
            // Confirming with nothing entered is refused, which opens the message box that
            // closingMessageBox records and closes with OK.
            w.command(2)->click();
        });
        // An empty seen would mean no box was ever opened.
        QVERIFY(seen);
        QVERIFY2(heard.contains(QStringLiteral("Cifrella info")), qPrintable(heard));
        QVERIFY2(heard.contains(
                     QStringLiteral("La combinazione non è completa o contiene numeri uguali")),
                 qPrintable(heard));
    }
};

// Runs the tests under platform::Application on the offscreen platform, unless QT_QPA_PLATFORM
// already names one.
CIFRELLA_TEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
