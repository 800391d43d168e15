#include "engine/platform/stored_files.h"

#include <emscripten/emscripten.h>

namespace eng::platform {

namespace {

// One copy at a time, after the frame that wrote (a document is written to a file of its
// own and then renamed, and the copy must see the folder after both); a write during a
// copy asks for one more after it, and a failed copy is tried once more before it is
// logged.
EM_JS(void, tavro_store_files, (), {
    const store = Module.tavroStore || (Module.tavroStore = {busy : false, again : false});
    if (store.busy) {
        store.again = true;
        return;
    }
    store.busy = true;
    const run = (triesLeft) = > {
        store.again = false;
        FS.syncfs(
            false, (error) = > {
                if (error && triesLeft > 0) return setTimeout(() = > run(triesLeft - 1), 100);
                if (error)
                    out('[ERROR] The saved documents could not be stored in the browser: ' + error);
                if (store.again) return setTimeout(() = > run(1), 0);
                store.busy = false;
            });
    };
    setTimeout(() = > run(1), 0);
});

}  // namespace

void storeWrittenFiles() {
    tavro_store_files();
}

}  // namespace eng::platform
