// save_flush_loop DATA_DIR: flushes the crash test's document over and over with new
// content until it is killed. Before each flush it prints the number of the content that
// flush writes, so the killer knows which two documents may be on the disk.

#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "src/data/JSONSaveFile.h"
#include "tests/data/crash_payload.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_flush_loop DATA_DIR\n");
        return 2;
    }
    eng::log::setPrintToStdout(false);
    eng::Engine engine;
    eng::platform::setPersistentDataPath(argv[1]);
    TavroUtils::Data::JSONSaveFile document("tavro", SaveCrash::DOCUMENT, false, false);
    for (int n = document["COUNTER"].asInt() + 1;; ++n) {
        document["COUNTER"] = n;
        document["PAYLOAD"] = SaveCrash::payloadFor(n);
        std::printf("%d\n", n);
        std::fflush(stdout);
        document.flush();
        engine.step(0.02f);
    }
}
