#pragma once

#include <QString>

namespace forms {

// Texts that more than one window shows.
inline QString infoTitle()
{
    return QStringLiteral("Cifrella info");
}

inline QString refusalPrompt()
{
    return QStringLiteral("La combinazione non è completa o contiene numeri uguali");
}

} // namespace forms
