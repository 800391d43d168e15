/*
 * Works out where data is written and where shipped files are read, from one shared settings
 * object that the setters change. Each call builds its path anew, so a setter affects later calls
 * but not paths already handed out.
 */
#include "engine/platform/paths.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"

namespace eng::platform {
namespace {

struct Paths {
    std::filesystem::path dataOverride;
    std::string productFolder = "tavro";
    std::filesystem::path contentRoot = std::filesystem::path(TAVRO_SOURCE_DIR) / "content";
};

Paths& paths() {
    static Paths p;
    return p;
}

ENG_STATIC_RESET([] { paths() = Paths{}; });

std::filesystem::path userDataHome() {
    // An empty variable counts as unset; used as it is, it would make the folder relative to the
    // working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return xdg;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share";
    return std::filesystem::temp_directory_path();
}

}  // namespace

std::filesystem::path persistentDataPath() {
    Paths& p = paths();
    // An override is used as it stands, without the product folder; setting an empty one restores
    // the default.
    std::filesystem::path dir =
        p.dataOverride.empty() ? userDataHome() / p.productFolder : p.dataOverride;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // A failure is only logged: the path is returned all the same, whether the folder exists or
    // not.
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
