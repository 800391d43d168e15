/*
 * Builds one JSON object per custom event and appends it as a single line to the file that
 * analyticsFile() names. The folder lives in one process-wide variable that setAnalyticsFolder()
 * replaces. The path is worked out again for each event, so a new folder takes effect from the
 * next event on. A failed write is logged and the caller carries on.
 */
#include "engine/platform/analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/platform/paths.h"

namespace eng::platform {
namespace {

// UTC, so the lines don't depend on the device's time zone. With a four-digit year the text is 20
// characters, which fits the buffer with its terminator.
std::string utcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

// Held inside a function so that it is constructed at first use, whatever the order in which other
// files' statics start.
std::filesystem::path& analyticsFolder() {
    static std::filesystem::path folder;
    return folder;
}

// Emptying the path brings back the persistent-data folder, so a folder chosen before the reset
// doesn't carry over.
ENG_STATIC_RESET([] { analyticsFolder().clear(); });

}  // namespace

void setAnalyticsFolder(std::filesystem::path folder) {
    analyticsFolder() = std::move(folder);
}

std::filesystem::path analyticsFile() {
    const std::filesystem::path& folder = analyticsFolder();
    return (folder.empty() ? persistentDataPath() : folder) / "analytics.jsonl";
}

void customEvent(const std::string& name, const std::map<std::string, nlohmann::json>& entries) {
    nlohmann::json line;
    line["event"] = name;
    line["entries"] = entries;
    // Events may be sent with no engine running; their game time is then 0.
    line["gameTime"] = Engine::hasCurrent() ? Engine::current().time().time : 0.0;
    line["date"] = utcNow();
    // dump() without an indent escapes line breaks inside strings, so the added newline is the
    // only one and each event stays on one line.
    const std::string text = line.dump() + "\n";
    const std::string path = analyticsFile().string();
    // One append-mode write: lines of concurrent writers never interleave.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        log::warning("Analytics event " + name + " not recorded: " + std::strerror(errno));
    if (fd >= 0) ::close(fd);
}

}  // namespace eng::platform
