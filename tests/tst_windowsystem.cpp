// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// How the program chooses its window system before the application starts,
// from the session's variables.
#include "testsupport.h"

#include "desktop/windowsystem.h"

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// An X display that answers: a listening socket where an X server's would
// be, in the abstract namespace, for as long as it lives.
class ListeningDisplay
{
public:
    ListeningDisplay()
    {
        for (int number = 4000; number < 4100 && m_fd < 0; ++number) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const QByteArray path = "/tmp/.X11-unix/X" + QByteArray::number(number);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path + 1, path.constData(), path.size());
            const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + path.size());
            if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
                ::listen(fd, 4) == 0) {
                m_fd = fd;
                m_name = ':' + QByteArray::number(number);
            } else {
                ::close(fd);
            }
        }
    }
    ~ListeningDisplay() { ::close(m_fd); }
    QByteArray name() const { return m_name; }

private:
    int m_fd = -1;
    QByteArray m_name;
};

const char* const sessionVariables[] = {"WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "DISPLAY",
                                        "QT_QPA_PLATFORM", "QT_WAYLAND_DISABLE_WINDOWDECORATION"};

} // namespace

class WindowSystemTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        for (const char* variable : sessionVariables)
            m_saved.insert(variable, qgetenv(variable));
    }
    void cleanup()
    {
        for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it) {
            if (it.value().isNull())
                qunsetenv(it.key());
            else
                qputenv(it.key(), it.value());
        }
    }

    // A variable's value in the table: "-" for unset.
    void choiceFollowsTheSession_data()
    {
        QTest::addColumn<QString>("waylandDisplay");
        QTest::addColumn<QString>("display"); // "answering": an X server that answers
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("chosenPlatform");
        // XWayland first; Wayland if that X server refuses the program.
        QTest::newRow("Wayland with XWayland")
            << u"wayland-0"_s << u"answering"_s << u"-"_s << u"xcb;wayland"_s;
        QTest::newRow("Wayland without XWayland") << u"wayland-0"_s << u"-"_s << u"-"_s << u"-"_s;
        // No X server where DISPLAY says: native Wayland, not an abort.
        QTest::newRow("Wayland, DISPLAY unreachable")
            << u"wayland-0"_s << u":4999"_s << u"-"_s << u"-"_s;
        // Qt takes an empty platform for none, and so does the choice.
        QTest::newRow("empty QT_QPA_PLATFORM")
            << u"wayland-0"_s << u"answering"_s << QString() << u"xcb;wayland"_s;
        QTest::newRow("platform set by the user")
            << u"wayland-0"_s << u"answering"_s << u"wayland"_s << u"wayland"_s;
        QTest::newRow("X11 session") << u"-"_s << u"answering"_s << u"-"_s << u"-"_s;
    }
    void choiceFollowsTheSession()
    {
        QFETCH(QString, waylandDisplay);
        QFETCH(QString, display);
        QFETCH(QString, platform);
        QFETCH(QString, chosenPlatform);
        const ListeningDisplay answering;
        QVERIFY(!answering.name().isEmpty());
        const auto set = [](const char* variable, const QString& value) {
            if (value == u"-"_s)
                qunsetenv(variable);
            else
                qputenv(variable, value.toUtf8());
        };
        for (const char* variable : sessionVariables)
            qunsetenv(variable);
        set("WAYLAND_DISPLAY", waylandDisplay);
        set("DISPLAY", display == u"answering"_s ? QString::fromLatin1(answering.name()) : display);
        set("QT_QPA_PLATFORM", platform);

        desktop::chooseWindowSystem();

        const auto value = [](const char* variable) {
            return qEnvironmentVariableIsSet(variable) ? qEnvironmentVariable(variable) : u"-"_s;
        };
        QCOMPARE(value("QT_QPA_PLATFORM"), chosenPlatform.isNull() ? QString() : chosenPlatform);
        // Whether Qt draws a title bar is left to Qt and the compositor.
        QCOMPARE(value("QT_WAYLAND_DISABLE_WINDOWDECORATION"), u"-"_s);
    }

private:
    QHash<const char*, QByteArray> m_saved;
};

CIFRELLA_TEST_MAIN(WindowSystemTest)
#include "tst_windowsystem.moc"
