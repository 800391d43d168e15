#pragma once
// Makes the files written so far outlast the program. On desktop a durable write already
// reached the disk (durable_files.h), so nothing is left to do (stored_files_desktop.cpp);
// in the browser the data folder lives in memory and is copied to the page's IndexedDB
// (stored_files_web.cpp), in the background: a failure is logged as an error.

namespace eng::platform {

void storeWrittenFiles();

}  // namespace eng::platform
