// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/fatal.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <QWindow>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

// While the fatal message is shown, only the message box gets events: no
// timer, queued call, bus call or handler of the program runs any more.
class OnlyTheBox : public QObject
{
public:
    explicit OnlyTheBox(QMessageBox* box) : m_box(box) {}

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        return !reachesTheBox(receiver) && !isPlumbing(event);
    }

private:
    bool reachesTheBox(QObject* receiver) const
    {
        if (receiver == m_box->windowHandle())
            return true;
        for (QObject* object = receiver; object; object = object->parent()) {
            if (object == m_box)
                return true;
        }
        return false;
    }

    // The window system's own sockets, without which the box cannot show.
    static bool isPlumbing(const QEvent* event)
    {
        return event->type() == QEvent::SockAct || event->type() == QEvent::SockClose;
    }

    QMessageBox* m_box;
};

} // namespace

void fatalError(const QString& message)
{
    std::fprintf(stderr, "cifrella6: errore irreversibile: %s\n", qUtf8Printable(message));
    std::fflush(stderr);
    // A second failure while the first is reported, or one away from the
    // user-interface thread, ends the program at once: widgets belong to
    // that thread alone.
    static std::atomic_flag reporting = ATOMIC_FLAG_INIT;
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!reporting.test_and_set() && application &&
        QThread::currentThread() == application->thread()) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Cifrella 6"),
                        QStringLiteral("Si è verificato un errore imprevisto:\n%1\n\n"
                                       "Il programma verrà chiuso.")
                            .arg(message),
                        QMessageBox::Ok);
        box.setWindowModality(Qt::ApplicationModal);
        OnlyTheBox filter(&box);
        application->installEventFilter(&filter);
        box.exec();
    }
    // No destructor or event handler may run on a program in an unknown state.
    std::_Exit(EXIT_FAILURE);
}

} // namespace platform
