// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/application.h"

#include "platform/accessibility.h"
#include "platform/atspiguard.h"
#include "platform/fatal.h"
#include "platform/windowsystem.h"

#include <QFont>

#include <cmath>
#include <exception>

namespace platform {

QFont classicFont(qreal points, bool bold)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    font.setBold(bold);
    return font;
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Cifrella6"));
    setApplicationVersion(QStringLiteral(CIFRELLA_VERSION));
    // The display name "Cifrella 6" comes from the desktop file: set here,
    // the toolkit would append it to every window caption on X11.
    setDesktopFileName(QStringLiteral("org.cifrella.cifrella6"));
    // Where the classic font is missing, a sans serif of close metrics.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
    setFont(classicFont(8.25));
    installAccessibilityRules();
    installAtSpiGuard();
    holdFixedSizes(this);
    std::set_terminate([] { fatalError(QStringLiteral("terminazione inattesa")); });
}

bool Application::event(QEvent* event)
{
    if (event->type() == QEvent::ApplicationFontChange && font() != classicFont(8.25))
        setFont(classicFont(8.25));
    return QApplication::event(event);
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        fatalError(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        fatalError(QStringLiteral("eccezione sconosciuta"));
    }
}

} // namespace platform
