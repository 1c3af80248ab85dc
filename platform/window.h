#pragma once

class QWidget;

namespace platform {

// Shows a top-level window modeless and brings it to the front.
void Show(QWidget* window);

} // namespace platform
