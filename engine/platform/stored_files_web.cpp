#include "engine/platform/stored_files.h"

#include <emscripten/emscripten.h>

namespace eng::platform {

namespace {

// One copy at a time: a write during a copy asks for one more after it.
EM_JS(void, tavro_store_files, (), {
    const store = Module.tavroStore || (Module.tavroStore = {busy : false, again : false});
    if (store.busy) {
        store.again = true;
        return;
    }
    const run = () = > {
        store.busy = true;
        store.again = false;
        FS.syncfs(
            false, (error) = > {
                store.busy = false;
                if (error)
                    out('[ERROR] The saved documents could not be stored in the browser: ' + error);
                if (store.again) run();
            });
    };
    run();
});

}  // namespace

void storeWrittenFiles() {
    tavro_store_files();
}

}  // namespace eng::platform
