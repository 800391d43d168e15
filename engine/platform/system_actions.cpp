/*
 * Puts one process-wide flag in front of both actions: while it is false a request ends as a log
 * line and reaches neither the opener nor the engine. The static reset clears the flag, so it must
 * be switched on afterwards.
 */
#include "engine/platform/system_actions.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"

namespace eng::platform {

namespace {

bool enabled = false;

ENG_STATIC_RESET([] { enabled = false; });

}  // namespace

void setSystemActionsEnabled(bool on) {
    enabled = on;
}

bool systemActionsEnabled() {
    return enabled;
}

void openWithSystem(const std::string& target) {
    if (!enabled) {
        log::info("Would open: " + target);
        return;
    }
    log::info("Opening: " + target);
    detail::openTarget(target);
}

void quitApplication(Engine& engine) {
    if (!enabled) {
        log::info("Would quit the app");
        return;
    }
    log::info("Quitting the app");
    engine.quit();
}

}  // namespace eng::platform
