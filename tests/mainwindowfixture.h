// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Test fixture: a main window under test, with its controls found by their
// object names.

#include "testsupport.h"

#include "forms/main/form1.h"
#include "platform/commandbutton.h"
#include "platform/label.h"
#include "platform/listbox.h"
#include "platform/random.h"
#include "platform/textbox.h"

#include <QAction>

class MainWindowFixture
{
public:
    // The mail program is never started: the launcher counts its calls and
    // reports mailStarts.
    explicit MainWindowFixture(std::uint64_t seed = 42)
        : random([tick = std::uint64_t{0}]() mutable { return ++tick; }, seed),
          form(random, [this] {
              ++mailLaunches;
              return mailStarts;
          })
    {}

    // Shows the window and waits until it takes keyboard input.
    bool showActive()
    {
        form.show();
        return QTest::qWaitForWindowActive(&form);
    }

    platform::TextBox* text(int n) const { return find<platform::TextBox>("Text", n); }
    platform::ListBox* list(int n) const { return find<platform::ListBox>("List", n); }
    platform::CommandButton* command(int n) const
    {
        return find<platform::CommandButton>("Command", n);
    }
    platform::Label* label(int n) const { return find<platform::Label>("Label", n); }
    platform::Label* picture() const { return form.findChild<platform::Label*>("Picture1"); }
    QAction* action(const char* name) const { return form.findChild<QAction*>(name); }

    QStringList texts(int first) const
    {
        return {text(first)->Text(), text(first + 1)->Text(), text(first + 2)->Text(),
                text(first + 3)->Text()};
    }
    QStringList secret() const { return texts(1); }
    QStringList guess() const { return texts(5); }
    QStringList feedback() const { return texts(9); }
    QStringList lines(int n) const
    {
        QStringList all;
        for (int i = 0; i < list(n)->count(); ++i)
            all << list(n)->item(i)->text();
        return all;
    }

    // Puts a secret in place as a piloted game would.
    void setSecret(const QString& digits)
    {
        for (int i = 0; i < 4; ++i)
            text(i + 1)->SetText(digits.mid(i, 1));
    }

    // Types a guess from Text5 on and confirms it with Enter.
    void play(const QString& guess)
    {
        text(5)->SetFocus();
        testsupport::typeText(guess);
        testsupport::pressKey(Qt::Key_Return);
    }

    bool secretMasked() const
    {
        for (int i = 1; i <= 4; ++i)
            if (text(i)->PasswordChar() != QStringLiteral("*"))
                return false;
        return true;
    }
    bool secretRevealed() const
    {
        for (int i = 1; i <= 4; ++i)
            if (!text(i)->PasswordChar().isEmpty())
                return false;
        return true;
    }
    bool winShown() const
    {
        return picture()->isVisibleTo(&form) && label(2)->isVisibleTo(&form) &&
               label(3)->isVisibleTo(&form);
    }

    int mailLaunches = 0;
    bool mailStarts = true;
    platform::Random random;
    Form1 form;

private:
    template <typename T> T* find(const char* prefix, int n) const
    {
        return form.findChild<T*>(QString::fromLatin1(prefix) + QString::number(n));
    }
};
