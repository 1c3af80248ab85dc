// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Test fixture: the rules window under test, opened from a main window.

#include "mainwindowfixture.h"

#include "platform/shape.h"

struct RulesWindowFixture
{
    QWidget* window = nullptr;

    platform::Label* label(const QString& name) const
    {
        return window->findChild<platform::Label*>(name);
    }
    platform::CommandButton* back() const
    {
        return window->findChild<platform::CommandButton*>(QStringLiteral("Command1"));
    }
    QWidget* client() const { return window->findChild<QWidget*>(QStringLiteral("client")); }
};

// "&Regole del gioco" by its access key; the rules window is then active.
inline RulesWindowFixture openRulesWindow(MainWindowFixture& w)
{
    QWidget* target = w.form.focusWidget() ? w.form.focusWidget() : &w.form;
    QTest::keyClick(target, Qt::Key_R, Qt::AltModifier);
    QWidget* rules = testsupport::topLevel("Form2");
    if (rules) {
        // Beside the main window: the offscreen platform sends pointer moves
        // to the first window under the pointer, whichever is in front.
        rules->move(w.form.frameGeometry().topRight() + QPoint(20, 0));
        (void)QTest::qWaitForWindowActive(rules);
    }
    return {rules};
}
