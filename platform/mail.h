#pragma once

#include <functional>

namespace platform {

// Starts a mail program; false when it could not be started.
using MailLauncher = std::function<bool()>;

// Starts the desktop's default e-mail program with nothing passed to it (no
// address, subject or text), through the desktop's handler for mailto:,
// without waiting for it.
bool startMailProgram();

} // namespace platform
