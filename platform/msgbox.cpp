// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/msgbox.h"

#include "platform/accessibility.h"

#include <QMessageBox>
#include <QTimer>

namespace platform {

void MsgBoxInformation(QWidget* owner, const QString& prompt, const QString& title)
{
    QMessageBox box(QMessageBox::Information, title, prompt, QMessageBox::Ok, owner);
    box.setWindowModality(Qt::ApplicationModal);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Screen readers present a message box of Qt 6.8 as a plain dialog,
    // without its text: the text is announced when the box is up. (Before,
    // the box was presented as an alert, text and all.)
    QTimer::singleShot(0, &box, [&box] { announce(&box, box.text()); });
#endif
    box.exec();
}

} // namespace platform
