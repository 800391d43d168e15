// The browser's opener: an http or https address opens in a new tab, cut off from the
// page; anything else (a folder of the device) cannot be opened from a page.

#include "engine/core/log.h"
#include "engine/platform/system_actions.h"

// The page's side, in system_actions_web.js.
extern "C" void tavro_open_address(const char* address);

namespace eng::platform {

bool canQuit() {
    return false;
}

void detail::openTarget(const std::string& target) {
    if (target.rfind("http://", 0) != 0 && target.rfind("https://", 0) != 0) {
        log::warning("Cannot open " + target + " in the browser: only web addresses open there");
        return;
    }
    tavro_open_address(target.c_str());
}

}  // namespace eng::platform
