// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A tiny program that fails on purpose, for the fatal-error test. Its first
// argument picks the failure; the error box it raises is read out on stdout
// and closed, as a player would close it.
#include "platform/application.h"
#include "platform/textbox.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <stdexcept>

int main(int argc, char* argv[])
{
    platform::Application app(argc, argv);
    const QString failure = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

    auto* poll = new QTimer(&app);
    QObject::connect(poll, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            std::printf("box: %s | %s | %d\n", qUtf8Printable(box->windowTitle()),
                        qUtf8Printable(box->text()), int(box->icon()));
            std::fflush(stdout);
            box->button(QMessageBox::Ok)->click();
        }
    });
    poll->start(10);

    platform::TextBox hidden;
    hidden.setObjectName(QStringLiteral("Hidden"));
    QTimer::singleShot(0, [&] {
        if (failure == QStringLiteral("focus"))
            hidden.SetFocus();
        else if (failure == QStringLiteral("throw"))
            throw std::runtime_error("guasto simulato");
        else
            QCoreApplication::exit(0);
    });
    return app.exec();
}
