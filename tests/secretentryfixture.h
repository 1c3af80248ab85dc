// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Test fixture: the secret-entry dialog of the piloted game, opened from a
// main window.

#include "mainwindowfixture.h"

struct SecretEntryFixture
{
    QWidget* window;
    platform::TextBox* text(int n) const
    {
        return window->findChild<platform::TextBox*>(QStringLiteral("Text%1").arg(n));
    }
    platform::CommandButton* ok() const
    {
        return window->findChild<platform::CommandButton*>(QStringLiteral("Command1"));
    }
    QStringList entry() const
    {
        return {text(1)->text(), text(2)->text(), text(3)->text(), text(4)->text()};
    }
};

// "Pilotata" by its shortcut; the dialog is then the active window.
inline SecretEntryFixture pilot(MainWindowFixture& w)
{
    QWidget* target = w.form.focusWidget() ? w.form.focusWidget() : &w.form;
    QTest::keyClick(target, Qt::Key_P, Qt::ControlModifier);
    QWidget* dialog = testsupport::topLevel("Form3", true);
    if (dialog)
        (void)QTest::qWaitForWindowActive(dialog);
    return {dialog};
}
