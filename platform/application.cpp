// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/application.h"

#include "desktop/accessibility.h"
#include "desktop/atspiguard.h"
#include "desktop/theme.h"
#include "desktop/windowsystem.h"
#include "platform/classicfont.h"
#include "platform/fatal.h"

#include <QFont>

#include <exception>

namespace platform {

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
    // The layouts are fixed in pixels: the classic font stays.
    setFont(classicFont(8.25));
    desktop::holdApplicationFont(this);
    desktop::installAccessibilityRules();
    desktop::installAtSpiGuard();
    desktop::holdFixedSizes(this);
    std::set_terminate([] { fatalError(QStringLiteral("terminazione inattesa")); });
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
