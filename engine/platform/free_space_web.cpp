// The browser's free room: what its storage estimate leaves of the page's quota (the data
// folder lives in IndexedDB), as last measured by the page (free_space_web.js). The path
// does not matter: the page has one store.

#include "engine/platform/free_space.h"

#include <cmath>

extern "C" double tavro_storage_free();

namespace eng::platform {

std::uint64_t freeDiskSpace(const std::filesystem::path&) {
    const double bytes = tavro_storage_free();
    return std::isfinite(bytes) && bytes > 0 ? static_cast<std::uint64_t>(bytes) : 0;
}

}  // namespace eng::platform
