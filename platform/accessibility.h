#pragma once

namespace platform {

// Controls that the player never sees (a widget with the dynamic property
// neverShown) expose nothing to assistive technology: no name, no text, no
// value. Installed once by the application.
void installAccessibilityRules();

} // namespace platform
