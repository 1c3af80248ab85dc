// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Shared by the window tests: the application as the program builds it, real
// key events for any character, and a watcher for message boxes.

#include "platform/application.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

namespace testsupport {

// A top-level window of the program by its object name ("Form2"): a shown
// one, or with hiddenToo also one that is hidden.
inline QWidget* topLevel(const char* name, bool hiddenToo = false)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String(name) && (hiddenToo || window->isVisible()))
            return window;
    return nullptr;
}

// Types one character (a whole code point, surrogate pairs included) into
// the widget that has the focus, as a key press and release.
inline void typeChar(const QString& character)
{
    QWidget* target = QApplication::focusWidget();
    QVERIFY2(target, "no widget has the focus");
    QTest::sendKeyEvent(QTest::Press, target, Qt::Key_unknown, character, Qt::NoModifier);
    if ((target = QApplication::focusWidget()))
        QTest::sendKeyEvent(QTest::Release, target, Qt::Key_unknown, character, Qt::NoModifier);
}

inline void typeText(const QString& text)
{
    for (char32_t ucs4 : text.toUcs4())
        typeChar(QString::fromUcs4(&ucs4, 1));
}

// A key with modifiers, sent where the keyboard goes (shortcuts included).
inline void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // With no focus widget (a won game) keys go to the active window.
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    QVERIFY2(target, "no window takes the keys");
    QTest::keyClick(target, key, modifiers);
}

struct SeenMessageBox
{
    QString text;
    QString title;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    Qt::WindowModality modality;
};

// Runs action; a message box that it opens is recorded and closed with OK.
// The window that was active before is then activated again, as a window
// manager does when a transient window closes.
inline std::optional<SeenMessageBox> closingMessageBox(const std::function<void()>& action)
{
    QWidget* activeBefore = QApplication::activeWindow();
    std::optional<SeenMessageBox> seen;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        seen = SeenMessageBox{box->text(), box->windowTitle(), box->icon(), box->standardButtons(),
                              box->windowModality()};
        box->button(QMessageBox::Ok)->click();
    });
    poll.start();
    action();
    if (seen && activeBefore && activeBefore->isVisible()) {
        activeBefore->activateWindow();
        (void)QTest::qWaitForWindowActive(activeBefore);
    }
    return seen;
}

} // namespace testsupport

// A test main that builds the application as the program does.
#define CIFRELLA_TEST_MAIN(TestObject)                                                             \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                        \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                               \
        platform::Application app(argc, argv);                                                     \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
