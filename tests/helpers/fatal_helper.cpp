// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A tiny program that fails on purpose, for the fatal-error test. Its first
// argument picks the failure. The error box it raises is read out on stdout
// when it appears and closed a moment later, as a player would close it.
// Meanwhile a timer and a stream of queued calls write "handler ran" on
// stderr each time they run, so the test sees whether anything of the
// program still ran after the error.
#include "platform/application.h"
#include "platform/fatal.h"
#include "platform/textbox.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <stdexcept>
#include <thread>

namespace {

// Watches for the error box: application event filters installed later are
// asked first, so the fatal path's own filter decides what still gets here.
class BoxReader : public QObject
{
public:
    explicit BoxReader(bool failAgain) : m_failAgain(failAgain) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (!box || event->type() != QEvent::Show)
            return false;
        std::printf("box: %s | %s | %d\n", qUtf8Printable(box->windowTitle()),
                    qUtf8Printable(box->text()), int(box->icon()));
        std::fflush(stdout);
        if (m_failAgain)
            platform::fatalError(QStringLiteral("secondo guasto"));
        // Closed after a while, by a timer of the box's own.
        auto* close = new QTimer(box);
        close->setSingleShot(true);
        connect(close, &QTimer::timeout, box->button(QMessageBox::Ok), &QAbstractButton::click);
        close->start(300);
        return false;
    }

private:
    bool m_failAgain;
};

void report()
{
    std::fputs("handler ran\n", stderr);
    std::fflush(stderr);
}

} // namespace

int main(int argc, char* argv[])
{
    platform::Application app(argc, argv);
    const QString failure = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    BoxReader reader(failure == QStringLiteral("twice"));
    app.installEventFilter(&reader);

    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, report);
    ticker.start(1);

    platform::TextBox hidden;
    hidden.setObjectName(QStringLiteral("Hidden"));
    QPushButton button;
    QObject::connect(&button, &QPushButton::clicked,
                     [] { throw std::runtime_error("guasto simulato"); });

    QTimer::singleShot(50, [&] {
        // A queued call is waiting when the failure comes.
        QMetaObject::invokeMethod(&app, report, Qt::QueuedConnection);
        if (failure == QStringLiteral("focus"))
            hidden.SetFocus();
        else if (failure == QStringLiteral("throw"))
            button.click();
        else if (failure == QStringLiteral("timer") || failure == QStringLiteral("twice"))
            platform::fatalError(QStringLiteral("guasto nel timer"));
        else if (failure == QStringLiteral("thread"))
            std::thread([] { platform::fatalError(QStringLiteral("guasto nel thread")); }).join();
        else
            QCoreApplication::exit(0);
    });
    return app.exec();
}
