/*
 * Starts the desktop's opener or ends the frame loop, but only while one shared flag is on;
 * otherwise the request is just logged. The opener runs as a child process that a detached thread
 * waits for, so the caller learns whether it started but not how it ended.
 */
#include "engine/platform/system_actions.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"

// POSIX leaves this declaration to the program; it is passed on so that the child gets the same
// environment.
extern char** environ;

namespace eng::platform {

namespace {

bool enabled = false;

ENG_STATIC_RESET([] { enabled = false; });

#ifdef __APPLE__
constexpr const char* OPENER = "open";
#else
constexpr const char* OPENER = "xdg-open";
#endif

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
    std::string program = OPENER;
    std::string argument = target;
    // The argument array takes mutable pointers and must end with null, hence the local copies of
    // both strings.
    std::vector<char*> argv{program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, OPENER, nullptr, nullptr, argv.data(), environ);
    if (failed != 0) {
        // posix_spawnp returns the error number instead of setting errno.
        log::error(std::string("Cannot start ") + OPENER + ": " + std::strerror(failed));
        return;
    }
    // The opener hands the target over and exits; reaping it off the main thread keeps it
    // from lingering as a zombie without making the frame wait.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait before the child has ended; only then is it repeated.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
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
