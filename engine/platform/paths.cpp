/*
 * Works out where documents are kept and where shipped files lie, from one process-wide set of
 * settings that the setters replace and the getters read anew at each call. For documents, each
 * lookup hands an empty optional to the next until persistentDataPath turns the last failure into
 * an exception. A setter affects later calls only, so it must run before the first file is opened.
 */
#include "engine/platform/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"

namespace eng::platform {
namespace {

struct Paths {
    std::filesystem::path dataOverride;
    std::string productFolder = "tavro";
    std::filesystem::path contentRoot = std::filesystem::path(TAVRO_SOURCE_DIR) / "content";
};

// Built on the first call, so it can be used during static initialisation in any order.
Paths& paths() {
    static Paths p;
    return p;
}

ENG_STATIC_RESET([] { paths() = Paths{}; });

std::optional<std::filesystem::path> absoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    std::filesystem::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

std::optional<std::filesystem::path> homeFolder() {
    if (auto home = absoluteVariable("HOME")) return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no size, hence the fallback.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives a result of 0 with `found` null, so both are checked.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir || found->pw_dir[0] != '/')
        return std::nullopt;
    // pw_dir points into `buffer`, so the path must copy it before returning.
    return std::filesystem::path(found->pw_dir);
}

}  // namespace

std::optional<std::filesystem::path> userDataHome() {
    if (auto xdg = absoluteVariable("XDG_DATA_HOME")) return xdg;
    if (auto home = homeFolder()) return *home / ".local" / "share";
    return std::nullopt;
}

std::filesystem::path persistentDataPath() {
    Paths& p = paths();
    std::filesystem::path dir = p.dataOverride;
    if (dir.empty()) {
        const auto home = userDataHome();
        if (!home)
            throw std::runtime_error(
                "No home folder to keep the documents in (HOME is not set and the user "
                "database names none): give --data-dir DIR");
        dir = *home / p.productFolder;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // A failure is only logged and the path still returned; a folder that already exists is no
    // error.
    if (ec) log::warning("Cannot create the data folder " + dir.string() + ": " + ec.message());
    return dir;
}

void setPersistentDataPath(std::filesystem::path dir) {
    paths().dataOverride = std::move(dir);
}

void setProductFolder(std::string name) {
    paths().productFolder = std::move(name);
}

std::filesystem::path streamingAssetsPath() {
    return paths().contentRoot / "StreamingAssets";
}

void setContentRoot(std::filesystem::path root) {
    paths().contentRoot = std::move(root);
}

}  // namespace eng::platform
