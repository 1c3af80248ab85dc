#pragma once

namespace platform {

// Ends the program at once with status 0: the event loop stops, and no
// window's close or unload handler runs on the way out.
void End();

} // namespace platform
