// profile_move_loop DATA_DIR: opens the profiles of the book in DATA_DIR, which moves the
// documents of a book without profiles into profile 1. It prints "start" before the move
// and "done" after it, so the killer knows when the move began.

#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "src/data/ProfileStore.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: profile_move_loop DATA_DIR\n");
        return 2;
    }
    eng::log::setPrintToStdout(false);
    eng::Engine engine;
    eng::platform::setPersistentDataPath(argv[1]);
    std::printf("start\n");
    std::fflush(stdout);
    TavroUtils::Data::ProfileStore::open();
    std::printf("done\n");
    std::fflush(stdout);
    return 0;
}
