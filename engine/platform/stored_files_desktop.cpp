/*
 * An empty body, so that shared callers need no platform check.
 */
#include "engine/platform/stored_files.h"

namespace eng::platform {

void storeWrittenFiles() {}

}  // namespace eng::platform
