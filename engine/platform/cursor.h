#pragma once

namespace eng::platform {

// Puts the pointer's cursor back to the system's arrow (no-op without a window).
void resetCursor();

}  // namespace eng::platform
