/*
 * Looks up one of two addresses in the project settings. The settings are loaded again on each
 * call, and nothing is cached here.
 */
#include "src/interface/Menu/ProductAddress.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/project_settings.h"

namespace TavroUtils::Interface {

std::string productAddress(ProductAddress which) {
    const char* key = which == ProductAddress::SITE ? "siteUrl" : "storeUrl";
    std::string error;
    const auto product = eng::loadProjectSettings(eng::engine().contentRoot(), error);
    // Settings that fail to load and a blank entry both end as an empty string, so one test below
    // covers them; the loader's error text is appended only when there is one.
    const std::string address = !product                        ? ""
                                : which == ProductAddress::SITE ? product->siteUrl
                                                                : product->storeUrl;
    if (address.empty())
        eng::log::error(std::string("The product settings give no \"") + key + "\"" +
                        (error.empty() ? "" : ": " + error));
    return address;
}

}  // namespace TavroUtils::Interface
