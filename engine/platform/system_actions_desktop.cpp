// The desktop's opener: xdg-open (open on macOS), started without a shell.

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/system_actions.h"

extern char** environ;

namespace eng::platform {

namespace {

#ifdef __APPLE__
constexpr const char* OPENER = "open";
#else
constexpr const char* OPENER = "xdg-open";
#endif

}  // namespace

bool canQuit() {
    return true;
}

void detail::openTarget(const std::string& target) {
    std::string program = OPENER;
    std::string argument = target;
    std::vector<char*> argv{program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, OPENER, nullptr, nullptr, argv.data(), environ);
    if (failed != 0) {
        log::error(std::string("Cannot start ") + OPENER + ": " + std::strerror(failed));
        return;
    }
    // The opener hands the target over and exits; reaping it off the main thread keeps it
    // from lingering as a zombie without making the frame wait.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace eng::platform
