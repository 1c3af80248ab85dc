#include "platform/program.h"

#include <QCoreApplication>

namespace platform {

void End()
{
    QCoreApplication::exit(0);
}

} // namespace platform
