#pragma once
// libmpv, opened when the first video or song starts rather than with the program: with its
// own dependencies it is most of the shared libraries the book would load, and binding them
// took over half of the time to the logo's first frame, which needs none of it.

#include <mpv/client.h>
#include <mpv/render.h>

#include <memory>
#include <string>

namespace eng {

// The functions of libmpv the book calls.
struct MpvLibrary {
    decltype(&::mpv_create) create;
    decltype(&::mpv_initialize) initialize;
    decltype(&::mpv_terminate_destroy) terminateDestroy;
    decltype(&::mpv_set_option_string) setOptionString;
    decltype(&::mpv_set_wakeup_callback) setWakeupCallback;
    decltype(&::mpv_observe_property) observeProperty;
    decltype(&::mpv_wait_event) waitEvent;
    decltype(&::mpv_get_property) getProperty;
    decltype(&::mpv_set_property_async) setPropertyAsync;
    decltype(&::mpv_command_async) commandAsync;
    decltype(&::mpv_render_context_create) renderContextCreate;
    decltype(&::mpv_render_context_free) renderContextFree;
    decltype(&::mpv_render_context_render) renderContextRender;
    decltype(&::mpv_render_context_update) renderContextUpdate;
    decltype(&::mpv_render_context_set_update_callback) renderContextSetUpdateCallback;
};

// Opens the shared library `file` and finds every function in it; null with `error` set
// when it cannot be opened or lacks one of them. It stays loaded for the program's life.
std::unique_ptr<MpvLibrary> openMpvLibrary(const char* file, std::string& error);

// The system's libmpv, opened on the first call (from any thread); null with `error` set,
// on this and every later call, when it cannot be opened.
const MpvLibrary* mpvLibrary(std::string& error);

}  // namespace eng
