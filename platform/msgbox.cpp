// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/msgbox.h"

#include "desktop/accessibility.h"

#include <QMessageBox>

namespace platform {

void MsgBoxInformation(QWidget* owner, const QString& prompt, const QString& title)
{
    QMessageBox box(QMessageBox::Information, title, prompt, QMessageBox::Ok, owner);
    // Application-modal blocks input to every window of the program, not only the owner.
    box.setWindowModality(Qt::ApplicationModal);
    // Called before exec, which shows the box and returns only once the player closes it.
    desktop::announceWhenUp(&box);
    box.exec();
}

} // namespace platform
