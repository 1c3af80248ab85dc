// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace platform {

// Ends the program at once with status 0: the event loop stops, and no
// window's close or unload handler runs on the way out.
void End();

} // namespace platform
