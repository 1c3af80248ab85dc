// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/fatal.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

namespace platform {

void fatalError(const QString& message)
{
    std::fprintf(stderr, "cifrella6: errore irreversibile: %s\n", qUtf8Printable(message));
    std::fflush(stderr);
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Cifrella 6"),
                        QStringLiteral("Si è verificato un errore imprevisto:\n%1\n\n"
                                       "Il programma verrà chiuso.")
                            .arg(message),
                        QMessageBox::Ok);
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
    }
    // No destructor or event handler may run on a program in an unknown state.
    std::_Exit(EXIT_FAILURE);
}

} // namespace platform
