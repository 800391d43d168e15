/*
 * Probes for an installed project.json beside the executable to pick the content folder, and
 * otherwise falls back to a source tree path fixed at build time.
 */
#include "app/content_location.h"

#include <SDL.h>

#include <memory>
#include <system_error>

namespace tavro {

std::filesystem::path bundledContent(const std::filesystem::path& executableDir) {
    const std::filesystem::path installed = executableDir / ".." / "share" / "tavro";
    std::error_code ignored;
    // An empty directory would turn the probe into one relative to the working directory, so it
    // goes straight to the fallback. A failing probe counts as not installed, since the error_code
    // overload does not throw.
    if (!executableDir.empty() &&
        std::filesystem::is_regular_file(installed / "project.json", ignored))
        return installed.lexically_normal();
    return std::filesystem::path(TAVRO_SOURCE_DIR) / "content";
}

std::filesystem::path executableDir() {
    // SDL hands over ownership of the string, which has to go back through SDL_free.
    const std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), SDL_free);
    return base ? std::filesystem::path(base.get()) : std::filesystem::path();
}

}  // namespace tavro
