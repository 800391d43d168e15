/*
 * Binds libmpv at run time: opens the shared library and fills a table with the addresses of its
 * functions. openMpvLibrary() does this for a given file and hands the table to its caller, while
 * mpvLibrary() does it once per process and gives every caller the same table or the same error.
 */
#include "engine/video/mpv_library.h"

#include <dlfcn.h>

#include <mutex>

namespace eng {
namespace {

// The soname the headers were written for: its functions have these signatures.
constexpr const char* SYSTEM_LIBRARY = "libmpv.so.2";

// F is deduced from the table's field, whose type comes from libmpv's headers; dlsym itself cannot
// check a signature.
template <class F>
bool find(void* handle, const char* name, F& out, std::string& error) {
    out = reinterpret_cast<F>(dlsym(handle, name));
    if (!out) error = std::string("libmpv has no function ") + name;
    return out != nullptr;
}

}  // namespace

std::unique_ptr<MpvLibrary> openMpvLibrary(const char* file, std::string& error) {
    // RTLD_NOW makes an unresolved symbol fail here rather than at a later call; RTLD_LOCAL keeps
    // libmpv's symbols from resolving those of libraries loaded afterwards.
    void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // Reading dlerror() clears it, so the text is fetched once and kept.
        const char* why = dlerror();
        error = std::string("cannot open ") + file + ": " + (why ? why : "unknown error");
        return nullptr;
    }
    auto lib = std::make_unique<MpvLibrary>();
    // The chain stops at the first missing function, which is the one `error` names.
    const bool complete =
        find(handle, "mpv_create", lib->create, error) &&
        find(handle, "mpv_initialize", lib->initialize, error) &&
        find(handle, "mpv_terminate_destroy", lib->terminateDestroy, error) &&
        find(handle, "mpv_set_option_string", lib->setOptionString, error) &&
        find(handle, "mpv_set_wakeup_callback", lib->setWakeupCallback, error) &&
        find(handle, "mpv_observe_property", lib->observeProperty, error) &&
        find(handle, "mpv_wait_event", lib->waitEvent, error) &&
        find(handle, "mpv_get_property", lib->getProperty, error) &&
        find(handle, "mpv_set_property_async", lib->setPropertyAsync, error) &&
        find(handle, "mpv_command_async", lib->commandAsync, error) &&
        find(handle, "mpv_render_context_create", lib->renderContextCreate, error) &&
        find(handle, "mpv_render_context_free", lib->renderContextFree, error) &&
        find(handle, "mpv_render_context_render", lib->renderContextRender, error) &&
        find(handle, "mpv_render_context_update", lib->renderContextUpdate, error) &&
        find(handle, "mpv_render_context_set_update_callback", lib->renderContextSetUpdateCallback,
             error);
    if (!complete) {
        dlclose(handle);
        return nullptr;
    }
    return lib;
}

const MpvLibrary* mpvLibrary(std::string& error) {
    static std::once_flag once;
    static std::unique_ptr<MpvLibrary> lib;
    static std::string openError;
    // Threads that arrive during the first call wait for it. A failure counts as done and is not
    // retried, so openError no longer changes afterwards.
    std::call_once(once, [] { lib = openMpvLibrary(SYSTEM_LIBRARY, openError); });
    if (!lib) error = openError;
    return lib.get();
}

}  // namespace eng
