#pragma once

#include <QString>

namespace platform {

// Text comparison as the game defines it: code unit by code unit (16-bit),
// no locale and no case folding; a proper prefix sorts first.
inline int compareOrdinal(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseSensitive);
}

} // namespace platform
