#include "platform/window.h"

#include <QWidget>

namespace platform {

void Show(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace platform
