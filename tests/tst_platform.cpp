// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The runtime layer: event timing of text boxes, sorted lists, message boxes
// and the fatal-error path; what the program loads at start.
#include "testsupport.h"

#include "desktop/mail.h"
#include "platform/commandbutton.h"
#include "platform/label.h"
#include "platform/listbox.h"
#include "platform/msgbox.h"
#include "platform/surface.h"
#include "platform/textbox.h"

#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

// A window with two text boxes, one above the other.
struct TwoBoxes
{
    QWidget window;
    platform::TextBox* first = new platform::TextBox(&window);
    platform::TextBox* second = new platform::TextBox(&window);

    TwoBoxes()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
    }
};

} // namespace

class PlatformTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // GIO serves only the contact label's mail program: it is loaded when a
    // player first asks for that program, and a start without it is
    // lighter. (First here: nothing in this process has used it yet.)
    void mailLibraryIsLoadedAtItsFirstUse()
    {
        const auto gioLoaded = [] {
            QFile maps(QStringLiteral("/proc/self/maps"));
            return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libgio-2.0");
        };
        QVERIFY(!gioLoaded());
        // A desktop with no mail program at all: nothing is started.
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        const char* const variables[] = {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME",
                                         "XDG_DATA_DIRS"};
        QList<std::optional<QByteArray>> before;
        for (const char* variable : variables) {
            before << (qEnvironmentVariableIsSet(variable) ? std::optional(qgetenv(variable))
                                                           : std::nullopt);
            qputenv(variable, QFile::encodeName(empty.path()));
        }
        const auto restore = qScopeGuard([&] {
            for (qsizetype i = 0; i < before.size(); ++i)
                before[i] ? qputenv(variables[i], *before[i]) : qunsetenv(variables[i]);
        });
        QVERIFY(!desktop::startMailProgram());
        QVERIFY(gioLoaded());
    }

    void applicationIdentity()
    {
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Cifrella6"));
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral(CIFRELLA_PROJECT_VERSION));
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.cifrella.cifrella6"));
    }

    void everyTextWriteRaisesChangeAtOnceAndNested()
    {
        platform::TextBox box;
        QStringList trace;
        QObject::connect(&box, &platform::TextBox::Change, [&] {
            trace << QStringLiteral("change:") + box.Text();
            if (box.Text() == QStringLiteral("9")) {
                box.SetText(QString());
                trace << QStringLiteral("after inner write");
            }
        });
        box.SetText(QStringLiteral("9"));
        trace << QStringLiteral("after outer write");
        box.SetText(QString()); // unchanged text: Change all the same
        QCOMPARE(trace, QStringList({"change:9", "change:", "after inner write",
                                     "after outer write", "change:"}));
    }

    void setFocusRaisesGotFocusBeforeReturning_data()
    {
        QTest::addColumn<bool>("windowActive");
        QTest::newRow("active window") << true;
        QTest::newRow("inactive window") << false;
    }
    void setFocusRaisesGotFocusBeforeReturning()
    {
        QFETCH(bool, windowActive);
        TwoBoxes w;
        auto& [window, first, second] = w;
        window.show();
        QWidget other;
        if (!windowActive) {
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
        } else {
            QVERIFY(QTest::qWaitForWindowActive(&window));
        }

        int gotFocus = 0;
        QObject::connect(second, &platform::TextBox::GotFocus, [&] { ++gotFocus; });
        second->SetFocus();
        QCOMPARE(gotFocus, 1);

        // The window coming back to the front is no move of the focus.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(QApplication::focusWidget(), second);
        QCOMPARE(gotFocus, 1);
    }

    void boxChosenWhileTheWindowIsInactiveRaisesGotFocusOnActivation()
    {
        TwoBoxes w;
        auto& [window, first, second] = w;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        first->SetFocus();
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));

        int firstGot = 0, secondGot = 0;
        QObject::connect(first, &platform::TextBox::GotFocus, [&] { ++firstGot; });
        QObject::connect(second, &platform::TextBox::GotFocus, [&] { ++secondGot; });
        // A click into an inactive window: the toolkit moves the focus, and
        // the window manager activates the window right after.
        second->setFocus(Qt::MouseFocusReason);
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(QApplication::focusWidget(), second);
        QCOMPARE(secondGot, 1);
        QCOMPARE(firstGot, 0);
    }

    void focusByTabAndClickRaisesGotFocus()
    {
        TwoBoxes w;
        auto& [window, first, second] = w;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        first->SetFocus();
        int gotFocus = 0;
        QObject::connect(second, &platform::TextBox::GotFocus, [&] { ++gotFocus; });
        testsupport::pressKey(Qt::Key_Tab);
        QCOMPARE(gotFocus, 1);
        first->SetFocus();
        QTest::mouseClick(second, Qt::LeftButton);
        QCOMPARE(gotFocus, 2);
    }

    void maskShowsOneAsteriskPerCharacter()
    {
        platform::TextBox box;
        box.SetText(QStringLiteral("12"));
        box.SetPasswordChar(QStringLiteral("*"));
        QCOMPARE(box.displayText(), QStringLiteral("**"));
        QCOMPARE(box.PasswordChar(), QStringLiteral("*"));
        box.SetPasswordChar(QString());
        QCOMPARE(box.displayText(), QStringLiteral("12"));
        QCOMPARE(box.PasswordChar(), QString());
    }

    // A double click raises Click once, then a double-click event that the
    // game does not handle: the toolkit's second press is no second click.
    void doubleClickIsOneClick_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("label") << "label";
        QTest::newRow("background") << "background";
        QTest::newRow("button") << "button";
    }
    void doubleClickIsOneClick()
    {
        QFETCH(QString, kind);
        platform::Surface surface;
        surface.resize(200, 100);
        auto* label = new platform::Label(&surface);
        label->setGeometry(0, 0, 50, 20);
        auto* button = new platform::CommandButton(&surface);
        button->setGeometry(60, 0, 50, 20);
        surface.show();
        QVERIFY(QTest::qWaitForWindowExposed(&surface));
        int clicks = 0;
        connect(label, &platform::Label::Click, [&] { ++clicks; });
        connect(&surface, &platform::Surface::Click, [&] { ++clicks; });
        connect(button, &QAbstractButton::clicked, [&] { ++clicks; });
        QWidget* target = &surface;
        if (kind == QLatin1String("label"))
            target = label;
        else if (kind == QLatin1String("button"))
            target = button;
        const QPoint at =
            kind == QLatin1String("background") ? QPoint(150, 60) : target->rect().center();
        // Through the window, which turns the second press into a double click.
        QTest::mouseDClick(surface.windowHandle(), Qt::LeftButton, {}, target->mapTo(&surface, at));
        QCOMPARE(clicks, 1);
    }

    // The access key presses the button before the key event returns, and
    // never a button that was disabled meanwhile.
    void accessKeyPressesAtOnceAndOnlyAnEnabledButton()
    {
        QWidget window;
        auto* button = new platform::CommandButton(&window);
        button->setText(QStringLiteral("&Conferma"));
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        int clicks = 0;
        connect(button, &QAbstractButton::clicked, [&] { ++clicks; });
        QTest::keyClick(&window, Qt::Key_C, Qt::AltModifier);
        QCOMPARE(clicks, 1);
        button->setEnabled(false);
        QTest::keyClick(&window, Qt::Key_C, Qt::AltModifier);
        QTest::qWait(200); // longer than the toolkit's animated click
        QCOMPARE(clicks, 1);
    }

    // A flat box keeps all four sides of its border at every screen scale.
    // (Also run with QT_SCALE_FACTOR=1.25.)
    void flatBoxDrawsItsWholeBorder()
    {
        QWidget window;
        auto* box = new platform::TextBox(&window);
        box->setFlat(true);
        box->setGeometry(10, 10, 25, 19);
        window.resize(60, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage image = box->grab().toImage();
        const QColor line = box->palette().color(QPalette::WindowText);
        const int w = image.width();
        const int h = image.height();
        QCOMPARE(image.pixelColor(w / 2, 0), line);
        QCOMPARE(image.pixelColor(w / 2, h - 1), line);
        QCOMPARE(image.pixelColor(0, h / 2), line);
        QCOMPARE(image.pixelColor(w - 1, h / 2), line);
    }

    // A desktop may maximise a fixed-size window or make it fill the screen
    // all the same: the window asks to be normal again, at its size. A
    // desktop that does it again at once insists and is left alone.
    void fixedWindowGoesBackToNormal_data()
    {
        QTest::addColumn<Qt::WindowState>("state");
        QTest::newRow("maximised") << Qt::WindowMaximized;
        QTest::newRow("full screen") << Qt::WindowFullScreen;
    }

    void fixedWindowGoesBackToNormal()
    {
        QFETCH(Qt::WindowState, state);
        QWidget window;
        window.setFixedSize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.setWindowState(state);
        QTRY_COMPARE(window.windowState(), Qt::WindowNoState);
        QTRY_COMPARE(window.size(), QSize(200, 100));
        window.setWindowState(state);
        QTest::qWait(100);
        QCOMPARE(window.windowState(), Qt::WindowStates(state));
    }

    void sortedListInsertsInOrdinalOrder()
    {
        platform::ListBox sorted;
        sorted.setSorted(true);
        for (const char* item : {"b", "X", "B", "a", "S", "B", "\u00e8"})
            sorted.AddItem(QString::fromUtf8(item));
        QStringList order;
        for (int i = 0; i < sorted.ListCount(); ++i)
            order << sorted.List(i);
        // Code order: capitals before small letters, accented letters last.
        QCOMPARE(order, QStringList({"B", "B", "S", "X", "a", "b", QStringLiteral("\u00e8")}));

        platform::ListBox unsorted;
        for (const char* item : {"b", "X", "B"})
            unsorted.AddItem(QString::fromUtf8(item));
        QCOMPARE(unsorted.List(0), QStringLiteral("b"));
        QCOMPARE(unsorted.List(2), QStringLiteral("B"));
    }

    void listIndexSelectsScrollsAndClears()
    {
        platform::ListBox list;
        list.resize(80, 60);
        for (int i = 0; i < 50; ++i)
            list.AddItem(QString::number(i));
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QCOMPARE(list.ListIndex(), -1);
        list.SetListIndex(49);
        QCOMPARE(list.ListIndex(), 49);
        QVERIFY(list.item(49)->isSelected());
        QVERIFY(list.viewport()->rect().contains(list.visualItemRect(list.item(49))));
        list.SetListIndex(-1);
        QCOMPARE(list.ListIndex(), -1);
        QVERIFY(list.selectedItems().isEmpty());
        list.Clear();
        QCOMPARE(list.ListCount(), 0);
    }

    void informationBoxIsModalWithOneOkButton()
    {
        QWidget owner;
        owner.show();
        const auto seen = testsupport::closingMessageBox([&] {
            platform::MsgBoxInformation(&owner, QStringLiteral("Testo"), QStringLiteral("Titolo"));
        });
        QVERIFY(seen);
        QCOMPARE(seen->text, QStringLiteral("Testo"));
        QCOMPARE(seen->title, QStringLiteral("Titolo"));
        QCOMPARE(seen->icon, QMessageBox::Information);
        QCOMPARE(seen->buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(seen->modality, Qt::ApplicationModal);
    }

    void unexpectedFailuresAreReportedAndEndTheProgram_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("boxShown");
        QTest::newRow("SetFocus on a hidden box") << "focus"
                                                  << "Hidden" << true;
        QTest::newRow("exception from a click handler") << "throw"
                                                        << "guasto simulato" << true;
        QTest::newRow("failure in a timer") << "timer"
                                            << "guasto nel timer" << true;
        // Widgets belong to the user-interface thread: no box from another.
        QTest::newRow("failure on another thread") << "thread"
                                                   << "guasto nel thread" << false;
        // A failure while the box is shown ends the program at once.
        QTest::newRow("second failure while the box is shown") << "twice"
                                                               << "secondo guasto" << true;
    }
    void unexpectedFailuresAreReportedAndEndTheProgram()
    {
        QFETCH(QString, failure);
        QFETCH(QString, message);
        QFETCH(bool, boxShown);
        QProcess helper;
        helper.start(QStringLiteral(CIFRELLA_FATAL_HELPER), {failure});
        QVERIFY(helper.waitForFinished(30000));
        const QString out = QString::fromUtf8(helper.readAllStandardOutput());
        const QString err = QString::fromUtf8(helper.readAllStandardError());
        QCOMPARE(helper.exitStatus(), QProcess::NormalExit);
        QCOMPARE(helper.exitCode(), 1);
        QVERIFY2(err.contains(QStringLiteral("errore irreversibile")) && err.contains(message),
                 qPrintable(err));
        // The helper's timer and queued calls ran before the failure, and
        // nothing of the program ran after it, while the box was shown.
        const qsizetype failed = err.indexOf(QStringLiteral("errore irreversibile"));
        QVERIFY2(err.left(failed).contains(QStringLiteral("handler ran")), qPrintable(err));
        QVERIFY2(!err.mid(failed).contains(QStringLiteral("handler ran")), qPrintable(err));
        if (boxShown)
            QVERIFY2(out.startsWith(QStringLiteral("box: Cifrella 6 | ")), qPrintable(out));
        else
            QVERIFY2(out.isEmpty(), qPrintable(out));
        // One box at most: a second failure does not raise another.
        QVERIFY2(out.count(QStringLiteral("box: ")) <= 1, qPrintable(out));
    }

    void helperEndsCleanlyWithoutAFailure()
    {
        QProcess helper;
        helper.start(QStringLiteral(CIFRELLA_FATAL_HELPER), {QStringLiteral("none")});
        QVERIFY(helper.waitForFinished(30000));
        QCOMPARE(helper.exitCode(), 0);
    }
};

CIFRELLA_TEST_MAIN(PlatformTest)
#include "tst_platform.moc"
