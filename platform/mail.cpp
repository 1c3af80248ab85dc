/*
 * Asks the desktop to open a bare mailto: link, reporting success.
 */
#include "platform/mail.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

bool startMailProgram()
{
    return QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:")));
}

} // namespace platform
