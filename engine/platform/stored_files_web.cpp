#include "engine/platform/stored_files.h"

// The page's side, in stored_files_web.js: copies the data folder to IndexedDB in the
// background.
extern "C" void tavro_store_files();

namespace eng::platform {

void storeWrittenFiles() {
    tavro_store_files();
}

}  // namespace eng::platform
