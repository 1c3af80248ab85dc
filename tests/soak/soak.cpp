// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A seeded random-input soak of the real windows, offscreen: keys, clicks,
// double clicks, shortcuts in quick succession, real waits, pointer moves,
// menu commands, the secret-entry dialog and the rules window
// opened, confirmed and closed both ways, message boxes dismissed. After every
// event it checks what the program promises. A failure prints the seed and
// the events that led to it.
//
// With --bus ADDRESS (on an X server, with that accessibility bus: see
// bus_soak_test.py), half the events are calls on the accessibility bus from
// another connection, to the program's own bridge behind its guard (see
// buscalls.h). Each must be answered within 3 s; a call may change the
// secret only where it did what a player can (a new game from the menu, the
// dialog's "Ok"); no masked digit may be readable.
//
// Usage: cifrella_soak [--seed N] [--events N] [--bus ADDRESS]

#include "soak/buscalls.h"
#include "testsupport.h"

#include "forms/main/form1.h"
#include "platform/application.h"
#include "platform/listbox.h"
#include "platform/random.h"
#include "platform/textbox.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QWindow>

#ifdef CIFRELLA_SANITIZE
#include <sanitizer/common_interface_defs.h>
#endif

#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <memory>
#include <random>
#include <thread>

namespace {

// What one run of the program looks like: its main window and the random
// source it draws from, seeded so that a run can be repeated.
struct Program
{
    explicit Program(std::uint64_t seed)
        : random([tick = seed]() mutable { return ++tick; }, seed),
          form(std::make_unique<Form1>(random, [] { return true; }))
    {}
    platform::Random random;
    std::unique_ptr<Form1> form;
};

class Soak
{
public:
    explicit Soak(std::uint64_t seed) : m_seed(seed), m_rng(seed) {}

    // Half the events become calls on the accessibility bus at that address.
    bool useBus(const QString& address);
    // Runs the events; returns false on the first broken promise.
    bool run(long events);
    // The events since the program started, on stdout; for a crash too.
    void printTrace() const;
    // How many of the events asked for were handled: all, or up to the
    // one that broke a promise.
    long handled(long asked) const { return std::min(m_event, asked); }

private:
    void start();
    void step();
    QString check() const;
    // Prints a broken promise with the seed and the events that led to it.
    void report(const QString& broken) const;

    // Event kinds.
    void typeCharacter();
    void pressSpecialKey();
    void clickSomewhere(bool twice = false);
    void keysInQuickSuccession();
    void letTimePass();
    void moveSomewhere();
    void windowCommand();
    void playAGuess();
    void revealGesture();
    void dismissMessageBox(QMessageBox* box);
    void callOnTheBus();
    QString secret() const;
    QString checkSecrecy() const;

    template <typename T> T* child(const char* name) const
    {
        return m_program->form->findChild<T*>(QString::fromLatin1(name));
    }
    QList<QWidget*> shownWindows() const;
    QWidget* keyTarget() const;
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_rng); }
    void note(const QString& event);

    std::uint64_t m_seed;
    std::mt19937_64 m_rng;
    std::unique_ptr<Program> m_program;
    int m_runs = 0;
    bool m_ended = false;
    long m_event = 0;
    int m_wins = 0;
    int m_messageBoxes = 0;
    std::deque<QString> m_trace; // the events since the program (re)started
    std::unique_ptr<BusCalls> m_bus;
    long m_calls = 0;
    long m_refusals = 0;
    qint64 m_callTime = 0; // ns spent drawing, sending and waiting for calls
    // What the last event broke that the checks after it cannot see.
    QString m_broken;
    // The last event may change the secret: everything a player does can.
    bool m_secretMayChange = true;
};

QList<QWidget*> Soak::shownWindows() const
{
    QList<QWidget*> shown;
    for (const char* name : {"Form1", "Form2", "Form3"})
        if (QWidget* window = testsupport::topLevel(name))
            shown << window;
    return shown;
}

// Where the keyboard goes: an open menu, else the focus widget, else the
// active window.
QWidget* Soak::keyTarget() const
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    if (QWidget* focus = QApplication::focusWidget())
        return focus;
    return QApplication::activeWindow();
}

void Soak::note(const QString& event)
{
    m_trace.push_back(QStringLiteral("%1: %2").arg(m_event).arg(event));
}

void Soak::start()
{
    // "&Esci" and the close box stop the event loop for good (every modal
    // loop would return at once); a fresh process would start clean, so the
    // soak lets the application's own loop run and end once to reset that.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();

    m_program = std::make_unique<Program>(m_seed + std::uint64_t(m_runs++));
    m_trace.clear();
    note(QStringLiteral("program started"));
    Form1* form = m_program->form.get();
    // "&Esci" and the close box end the program; the soak starts it again.
    QObject::connect(child<QAbstractButton>("Command3"), &QAbstractButton::clicked,
                     [this] { m_ended = true; });
    form->show();
    // With no window manager on an X server, nothing else activates it.
    form->activateWindow();
    (void)QTest::qWaitForWindowActive(form);
}

void Soak::typeCharacter()
{
    static const QStringList pool = [] {
        QStringList all;
        for (char16_t c = 0x20; c <= 0x7e; ++c)
            all << QString(QChar(c));
        for (char c = '0'; c <= '5'; ++c) // digits that stay, more often
            all << QString(QChar::fromLatin1(c)) << QString(QChar::fromLatin1(c));
        all << QStringLiteral("è") << QStringLiteral("ß") << QStringLiteral("€")
            << QString::fromUcs4(U"\U0001F600") << QString::fromUcs4(U"\U00010348");
        return all;
    }();
    QWidget* target = keyTarget();
    if (!target)
        return;
    const QString text = pool[pick(int(pool.size()))];
    note(QStringLiteral("type %1 into %2").arg(text, target->objectName()));
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, text, Qt::NoModifier);
}

void Soak::pressSpecialKey()
{
    struct Key
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* name;
    };
    static const Key keys[] = {
        {Qt::Key_Tab, Qt::NoModifier, "Tab"},
        {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
        {Qt::Key_Return, Qt::NoModifier, "Enter"},
        {Qt::Key_Enter, Qt::KeypadModifier, "keypad Enter"},
        {Qt::Key_Space, Qt::NoModifier, "Space"},
        {Qt::Key_Escape, Qt::NoModifier, "Escape"},
        {Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
        {Qt::Key_Down, Qt::NoModifier, "Down"},
        {Qt::Key_S, Qt::ControlModifier, "Ctrl+S"},
        {Qt::Key_P, Qt::ControlModifier, "Ctrl+P"},
        {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
        {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
        {Qt::Key_C, Qt::AltModifier, "Alt+C"},
        {Qt::Key_E, Qt::AltModifier, "Alt+E"},
        {Qt::Key_N, Qt::AltModifier, "Alt+N"},
        {Qt::Key_O, Qt::AltModifier, "Alt+O"},
        {Qt::Key_R, Qt::AltModifier, "Alt+R"},
    };
    QWidget* target = keyTarget();
    if (!target)
        return;
    const Key& key = keys[pick(int(std::size(keys)))];
    // Ending the program starts it afresh; not too often, so that games get far.
    if (key.key == Qt::Key_E && pick(4) != 0)
        return;
    if (key.key == Qt::Key_V) {
        static const char* const pastes[] = {"1", "23", "+9", "a5", "5432", "#"};
        QApplication::clipboard()->setText(QString::fromLatin1(pastes[pick(6)]));
    }
    note(QStringLiteral("%1 to %2").arg(QString::fromLatin1(key.name), target->objectName()));
    QTest::keyClick(target, key.key, key.modifiers);
}

// Shortcuts and access keys one right after the other, with no time for
// anything queued or timed in between.
void Soak::keysInQuickSuccession()
{
    struct Key
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* name;
    };
    static const Key keys[] = {
        {Qt::Key_C, Qt::AltModifier, "Alt+C"},     {Qt::Key_P, Qt::ControlModifier, "Ctrl+P"},
        {Qt::Key_R, Qt::AltModifier, "Alt+R"},     {Qt::Key_S, Qt::ControlModifier, "Ctrl+S"},
        {Qt::Key_Return, Qt::NoModifier, "Enter"}, {Qt::Key_O, Qt::AltModifier, "Alt+O"},
    };
    const int count = 2 + pick(3);
    QStringList names;
    for (int i = 0; i < count; ++i) {
        QWidget* target = keyTarget();
        if (!target)
            break;
        const Key& key = keys[pick(int(std::size(keys)))];
        names << QString::fromLatin1(key.name);
        note(QStringLiteral("at once: %1 to %2").arg(names.back(), target->objectName()));
        QTest::keyClick(target, key.key, key.modifiers);
    }
}

// Real time passes: long enough for a delayed click, a double-click
// interval or a timer of the toolkit to run out.
void Soak::letTimePass()
{
    const int ms = 50 + pick(300);
    note(QStringLiteral("wait %1 ms").arg(ms));
    QTest::qWait(ms);
}

void Soak::clickSomewhere(bool twice)
{
    if (QWidget* popup = QApplication::activePopupWidget()) {
        const QPoint at(pick(popup->width()), pick(popup->height()));
        note(QStringLiteral("click in the open menu at %1,%2").arg(at.x()).arg(at.y()));
        QTest::mouseClick(popup, Qt::LeftButton, {}, at);
        return;
    }
    const QList<QWidget*> windows = shownWindows();
    if (windows.isEmpty())
        return;
    QWidget* window = windows[pick(int(windows.size()))];
    QList<QWidget*> targets{window};
    for (QWidget* widget : window->findChildren<QWidget*>())
        if (widget->isVisible() && !widget->isWindow())
            targets << widget;
    QWidget* target = targets[pick(int(targets.size()))];
    if (target->objectName() == QStringLiteral("Command3") && pick(4) != 0)
        return; // "&Esci": not too often either
    // The part of the control inside the window: some reach past its edge.
    const QRect area = QRect(target->mapTo(window, QPoint()), target->size()) & window->rect();
    const QPoint at =
        area.topLeft() + QPoint(pick(std::max(1, area.width())), pick(std::max(1, area.height())));
    note(QStringLiteral("click %1 at %2,%3 of %4")
             .arg(target->objectName())
             .arg(at.x())
             .arg(at.y())
             .arg(window->objectName()));
    // Through the window, as the window system delivers it (modality included).
    if (twice) {
        note(QStringLiteral("... twice, a double click"));
        QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, at);
    } else {
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
    }
}

void Soak::moveSomewhere()
{
    const QList<QWidget*> windows = shownWindows();
    if (windows.isEmpty())
        return;
    QWidget* window = windows[pick(int(windows.size()))];
    const QPoint at(pick(window->width()), pick(window->height()));
    note(QStringLiteral("move over %1 at %2,%3").arg(window->objectName()).arg(at.x()).arg(at.y()));
    QTest::mouseMove(window->windowHandle(), at);
}

void Soak::windowCommand()
{
    const int which = pick(5);
    if (which == 0) {
        const QList<QWidget*> windows = shownWindows();
        if (windows.isEmpty())
            return;
        QWidget* window = windows[pick(int(windows.size()))];
        note(QStringLiteral("close box of %1").arg(window->objectName()));
        // The close box ends the program, unless the main window is locked.
        if (window == m_program->form.get() && window->isEnabled())
            m_ended = true;
        window->windowHandle()->close();
        return;
    }
    // Menu commands, only where the player could give them.
    if (!m_program->form->isEnabled() || QApplication::activeModalWidget())
        return;
    const char* const actions[] = {"caso", "Pilot", "rules", "caso"};
    const char* action = actions[which - 1];
    note(QStringLiteral("menu %1").arg(QString::fromLatin1(action)));
    child<QAction>(action)->trigger();
}

// A player's move in the window that takes input: four digits typed from
// its first box and Enter (mostly different digits; at times the secret
// itself, read from its boxes; at times with repeats). In the main window
// that is a guess, in the secret-entry dialog a secret.
void Soak::playAGuess()
{
    Form1* form = m_program->form.get();
    QWidget* window = QApplication::activeWindow();
    const bool dialog = window && window == testsupport::topLevel("Form3");
    if (QApplication::activePopupWidget() || !window || (window != form && !dialog))
        return;
    auto* first = window->findChild<platform::TextBox*>(dialog ? QStringLiteral("Text1")
                                                               : QStringLiteral("Text5"));
    if (!first->isVisible())
        return;
    QString guess;
    const int how = pick(5);
    if (how == 0) {
        for (int n = 1; n <= 4; ++n)
            guess += form->findChild<platform::TextBox*>(QStringLiteral("Text%1").arg(n))->Text();
    } else if (how == 1) {
        for (int i = 0; i < 4; ++i)
            guess += QString::number(pick(6));
    } else {
        QString digits = QStringLiteral("012345");
        for (int i = 0; i < 4; ++i)
            guess += digits.mid(pick(int(digits.size())), 1), digits.remove(guess.back());
    }
    note(QStringLiteral("play %1 and Enter in %2").arg(guess, window->objectName()));
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      first->mapTo(window, first->rect().center()));
    for (QChar c : guess)
        if (QWidget* target = keyTarget())
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    if (QWidget* target = keyTarget())
        QTest::keyClick(target, Qt::Key_Return);
    if (child<QWidget>("Label3")->isVisibleTo(form))
        ++m_wins;
}

// The gesture that shows the secret: "#" in the fourth guess box, then a
// click on the hidden picture's place, of which the window shows a corner.
void Soak::revealGesture()
{
    Form1* form = m_program->form.get();
    auto* box = child<platform::TextBox>("Text8");
    auto* picture = child<QWidget>("Label1");
    if (QApplication::activePopupWidget() || QApplication::activeWindow() != form ||
        !box->isVisible())
        return;
    note(QStringLiteral("reveal: # in Text8, click on Label1"));
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
                      box->mapTo(form, box->rect().center()));
    if (QWidget* target = keyTarget())
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QStringLiteral("#"),
                            Qt::NoModifier);
    const QRect shown = QRect(picture->mapTo(form, QPoint()), picture->size()) & form->rect();
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, shown.center());
}

void Soak::dismissMessageBox(QMessageBox* box)
{
    ++m_messageBoxes;
    switch (pick(4)) {
    case 0:
        note(QStringLiteral("message box: Enter"));
        QTest::keyClick(box, Qt::Key_Return);
        break;
    case 1:
        note(QStringLiteral("message box: Escape"));
        QTest::keyClick(box, Qt::Key_Escape);
        break;
    case 2:
        note(QStringLiteral("message box: OK clicked"));
        box->button(QMessageBox::Ok)->click();
        break;
    default:
        note(QStringLiteral("message box: close box"));
        box->windowHandle()->close();
        break;
    }
}

// A call from another client of the accessibility bus, answered or
// refused by the program's guard within 3 s.
void Soak::callOnTheBus()
{
    QElapsedTimer timer;
    timer.start();
    const BusCalls::Call call = m_bus->draw(m_rng);
    note(QStringLiteral("bus: %1").arg(call.text()));
    const BusCalls::Outcome outcome = m_bus->send(call, 3000);
    ++m_calls;
    m_callTime += timer.nsecsElapsed();
    m_trace.back() += QStringLiteral(" -> %1").arg(outcome.text);
    m_secretMayChange = false;
    if (!outcome.answered) {
        m_broken = QStringLiteral("no answer within 3 s");
        return;
    }
    if (outcome.failed) {
        ++m_refusals;
        return;
    }
    // What a player can do with a click: a new game from the menu, the
    // dialog's "Ok" handing over its secret.
    bool known = false;
    const auto id = QAccessible::Id(call.path.section(u'/', -1).toUInt(&known));
    QAccessibleInterface* target = known ? QAccessible::accessibleInterface(id) : nullptr;
    const QObject* owner = target && target->isValid() ? target->object() : nullptr;
    const auto* ok = qobject_cast<const QWidget*>(owner);
    m_secretMayChange = call.member == QStringLiteral("DoAction") && owner &&
                        (owner->objectName() == QStringLiteral("caso") ||
                         (ok && ok->objectName() == QStringLiteral("Command1") &&
                          ok->window()->objectName() == QStringLiteral("Form3")));
}

void Soak::step()
{
    const int kind = m_bus && pick(2) == 0 ? -1 : pick(1000);
    if (kind < 0)
        callOnTheBus();
    else if (kind < 370)
        typeCharacter();
    else if (kind < 530)
        pressSpecialKey();
    else if (kind < 560)
        keysInQuickSuccession();
    else if (kind < 760)
        clickSomewhere();
    else if (kind < 790)
        clickSomewhere(true);
    else if (kind < 908)
        moveSomewhere();
    else if (kind < 958)
        playAGuess();
    else if (kind < 968)
        revealGesture();
    else if (kind < 998)
        windowCommand();
    else
        letTimePass();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // When a window closes, a window manager activates one that remains; the
    // offscreen platform does not.
    const QList<QWidget*> windows = shownWindows();
    if (!QApplication::activeWindow() && !windows.isEmpty()) {
        windows.back()->activateWindow();
        QCoreApplication::processEvents();
    }
}

QString Soak::secret() const
{
    QString digits;
    for (int n = 1; n <= 4; ++n)
        digits +=
            m_program->form->findChild<platform::TextBox*>(QStringLiteral("Text%1").arg(n))->Text();
    return digits;
}

// What a client of the accessibility bus can read of the secret: nothing
// while it is masked, no letter of a position, no digit of the hidden
// dialog.
QString Soak::checkSecrecy() const
{
    const auto readable = [](QWidget* box) {
        QAccessibleInterface* object = QAccessible::queryAccessibleInterface(box);
        QString text = object->text(QAccessible::Value);
        if (QAccessibleTextInterface* textual = object->textInterface())
            text += textual->text(0, textual->characterCount());
        return text;
    };
    Form1* form = m_program->form.get();
    for (int n = 1; n <= 12; ++n) {
        auto* box = form->findChild<platform::TextBox*>(QStringLiteral("Text%1").arg(n));
        const bool masked = box->PasswordChar() == QStringLiteral("*");
        if (n <= 4 && !masked)
            continue;
        if (n > 4 && n < 9)
            continue;
        const QString text = readable(box);
        if (text.contains(QRegularExpression(QStringLiteral("[0-9BSX]"))))
            return QStringLiteral("Text%1 reads '%2' on the bus").arg(n).arg(text);
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() != QStringLiteral("Form3") || window->isVisible())
            continue;
        for (auto* box : window->findChildren<platform::TextBox*>())
            if (!box->Text().isEmpty() || !readable(box).isEmpty())
                return QStringLiteral("the hidden dialog's %1 holds '%2'")
                    .arg(box->objectName(), box->Text());
    }
    return {};
}

// The promises the program keeps between any two events.
QString Soak::check() const
{
    auto* list1 = child<platform::ListBox>("List1");
    auto* list2 = child<platform::ListBox>("List2");
    auto* list3 = child<platform::ListBox>("List3");
    auto* confirm = child<QAbstractButton>("Command2");
    Form1* form = m_program->form.get();
    const auto text = [&](int n) {
        return form->findChild<platform::TextBox*>(QStringLiteral("Text%1").arg(n));
    };

    if (list1->ListCount() != list2->ListCount())
        return QStringLiteral("List1 and List2 hold %1 and %2 lines")
            .arg(list1->ListCount())
            .arg(list2->ListCount());
    for (int n = 5; n <= 8; ++n) {
        // Command2's own state: the whole window is disabled at times.
        if (text(n)->isVisibleTo(form) != confirm->isEnabledTo(form))
            return QStringLiteral("Text%1 shown is not Command2 enabled").arg(n);
        if (text(n)->text().size() > 1)
            return QStringLiteral("Text%1 holds '%2'").arg(n).arg(text(n)->text());
    }
    QStringList secret;
    for (int n = 1; n <= 4; ++n) {
        if (text(n)->Text().size() != 1 || secret.contains(text(n)->Text()))
            return QStringLiteral("the secret boxes hold %1 then '%2'")
                .arg(secret.join(u','), text(n)->Text());
        secret << text(n)->Text();
    }
    if (list3->ListCount() != 0)
        return QStringLiteral("List3 is not empty");
    if (list3->isVisibleTo(form))
        return QStringLiteral("List3 is visible");
    for (int n = 9; n <= 12; ++n)
        if (text(n)->isVisibleTo(form))
            return QStringLiteral("Text%1 is visible").arg(n);
    const bool otherWindowShown = testsupport::topLevel("Form2") || testsupport::topLevel("Form3");
    if (form->isEnabled() == otherWindowShown)
        return QStringLiteral("the main window is %1 with the %2")
            .arg(form->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"),
                 otherWindowShown ? QStringLiteral("dialog or rules shown")
                                  : QStringLiteral("others hidden"));
    auto* message = child<QLabel>("Label2");
    if (message->isVisibleTo(form)) {
        const QString expected =
            QStringLiteral("Hai indovinato con %1 tentativi").arg(list1->ListCount());
        if (message->text() != expected)
            return QStringLiteral("the win message '%1' with %2 lines")
                .arg(message->text())
                .arg(list1->ListCount());
    }
    return {};
}

void Soak::report(const QString& broken) const
{
    std::printf("FAIL: seed %llu, event %ld: %s\n", static_cast<unsigned long long>(m_seed),
                m_event, qPrintable(broken));
    printTrace();
}

void Soak::printTrace() const
{
    std::printf("Seed %llu, events since the program started:\n",
                static_cast<unsigned long long>(m_seed));
    for (const QString& line : m_trace)
        std::printf("  %s\n", qPrintable(line));
    std::fflush(stdout);
}

bool Soak::useBus(const QString& address)
{
    m_bus = std::make_unique<BusCalls>();
    return m_bus->connect(address);
}

bool Soak::run(long events)
{
    // Message boxes are modal loops inside a handler: dismiss each one from
    // within, as the player would.
    QTimer dismisser;
    dismisser.setInterval(0);
    QObject::connect(&dismisser, &QTimer::timeout, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->isVisible() && box->icon() == QMessageBox::Critical) {
            // The fatal-error report: the program ends once it is closed.
            report(QStringLiteral("fatal error: %1").arg(box->text()));
            box->button(QMessageBox::Ok)->click();
        } else if (box && box->isVisible()) {
            dismissMessageBox(box);
        }
    });
    dismisser.start();

    // A fatal error's box takes every event, the dismisser's too, until the
    // program ends; a hang takes them all. Either stops the events: then
    // the trace is printed from here, and the soak ends.
    std::atomic<long> reached{0};
    std::atomic<bool> done{false};
    std::thread watchdog([&] {
        long last = -1;
        for (int still = 0; !done; std::this_thread::sleep_for(std::chrono::milliseconds(100))) {
            const long now = reached;
            still = now == last ? still + 1 : 0;
            last = now;
            if (still == 300) {
                report(QStringLiteral("no event handled for 30 s"));
                std::_Exit(1);
            }
        }
    });
    const auto stopWatchdog = qScopeGuard([&] {
        done = true;
        watchdog.join();
    });

    start();
    if (m_bus && !m_bus->waitForProgram(30000)) {
        report(QStringLiteral("the program's objects never came on the accessibility bus"));
        return false;
    }
    for (m_event = 1; m_event <= events; ++m_event) {
        reached = m_event;
        const QString before = secret();
        m_secretMayChange = true;
        step();
        if (!m_broken.isEmpty()) {
            report(m_broken);
            return false;
        }
        if (m_ended || !m_program->form->isVisible()) {
            m_ended = false;
            m_program.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            start();
            continue;
        }
        QString broken = check();
        if (broken.isEmpty() && m_bus)
            broken = checkSecrecy();
        if (broken.isEmpty() && !m_secretMayChange && secret() != before)
            broken = QStringLiteral("a call on the bus changed the secret from %1 to %2")
                         .arg(before, secret());
        if (!broken.isEmpty()) {
            report(broken);
            return false;
        }
        if (m_trace.size() > 5000)
            m_trace.pop_front();
    }
    std::printf("seed %llu: %ld events, %d program runs, %d games won, %d message boxes; "
                "every promise kept\n",
                static_cast<unsigned long long>(m_seed), events, m_runs, m_wins, m_messageBoxes);
    if (m_bus)
        std::printf("%ld calls on the accessibility bus, %ld of them refused; %.0f calls per "
                    "second of calling\n",
                    m_calls, m_refusals, m_calls * 1e9 / std::max<qint64>(1, m_callTime));
    return true;
}

} // namespace

// The test library's notes on synthetic events (a key no widget took, a
// keyboard grab the offscreen platform lacks) are noise here.
void quietWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg && type != QtWarningMsg && type != QtInfoMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

int main(int argc, char* argv[])
{
    qInstallMessageHandler(quietWarnings);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::Application app(argc, argv);
    std::uint64_t seed = 1;
    long events = 20000;
    QString bus;
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QStringLiteral("--seed"))
            seed = args[i + 1].toULongLong();
        else if (args[i] == QStringLiteral("--events"))
            events = args[i + 1].toLong();
        else if (args[i] == QStringLiteral("--bus"))
            bus = args[i + 1];
    }
    Soak soak(seed);
    if (!bus.isEmpty() && !soak.useBus(bus)) {
        std::printf("FAIL: no accessibility bus at %s\n0 passed, 1 failed\n", qPrintable(bus));
        return 1;
    }
#ifdef CIFRELLA_SANITIZE
    // A crash prints the events that led to it too.
    static const Soak* crashing = &soak;
    __sanitizer_set_death_callback([] { crashing->printTrace(); });
#endif
    QElapsedTimer timer;
    timer.start();
    const bool kept = soak.run(events);
    std::printf("%.1f s, %.0f events per second\n", timer.elapsed() / 1000.0,
                soak.handled(events) * 1000.0 / std::max<qint64>(1, timer.elapsed()));
    std::printf("%d passed, %d failed\n", kept ? 1 : 0, kept ? 0 : 1);
    return kept ? 0 : 1;
}
