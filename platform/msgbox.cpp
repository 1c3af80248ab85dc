// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/msgbox.h"

#include "desktop/accessibility.h"

#include <QMessageBox>
#include <QTimer>

namespace platform {

void MsgBoxInformation(QWidget* owner, const QString& prompt, const QString& title)
{
    QMessageBox box(QMessageBox::Information, title, prompt, QMessageBox::Ok, owner);
    box.setWindowModality(Qt::ApplicationModal);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Where Qt has announcements, the box's text goes out as one too, as
    // results and the win do, once the box is up.
    QTimer::singleShot(0, &box, [&box] { desktop::announce(&box, box.text()); });
#endif
    box.exec();
}

} // namespace platform
