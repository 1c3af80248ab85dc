#pragma once

#include <QString>

class QWidget;

namespace platform {

// An application-modal information box with one OK button; returns once the
// player has closed it.
void MsgBoxInformation(QWidget* owner, const QString& prompt, const QString& title);

} // namespace platform
