/*
 * Looks for an installed copy first, by its project.json, and compares with the build folder only
 * after that, so the source tree is never used when both would match.
 */
#include "app/content_location.h"

#include <SDL.h>

#include <memory>
#include <stdexcept>
#include <system_error>

namespace tavro {

std::filesystem::path bundledContent(const std::filesystem::path& executableDir) {
    const std::filesystem::path installed =
        (executableDir / ".." / "share" / "tavro").lexically_normal();
    std::error_code ignored;
    // Without this test an empty folder would give the relative path ../share/tavro, resolved
    // against the working directory.
    if (!executableDir.empty() &&
        std::filesystem::is_regular_file(installed / "project.json", ignored))
        return installed;
    // With an error code, a build folder that does not exist counts as no match instead of
    // throwing, so the message below is reached.
    if (std::filesystem::equivalent(executableDir, TAVRO_BUILD_APP_DIR, ignored))
        return std::filesystem::path(TAVRO_SOURCE_DIR) / "content";
    throw std::runtime_error("The book's content is missing: there is no " +
                             (installed / "project.json").string() +
                             " (reinstall the package, or give --content DIR)");
}

std::filesystem::path executableDir() {
    // SDL allocates this string and the caller must free it with SDL_free; a null result is never
    // passed to the deleter.
    const std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), SDL_free);
    return base ? std::filesystem::path(base.get()) : std::filesystem::path();
}

}  // namespace tavro
