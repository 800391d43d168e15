#include "src/interface/ProductConfig.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "src/interface/InterfacePlayList/ActionList.h"

namespace TavroUtils::Interface {

using InterfacePlayList::ActionList;
using InterfacePlayList::ActionType;

eng::Ref<ProductConfig> ProductConfig::instance;

ENG_STATIC_RESET([] { ProductConfig::instance.reset(); });

namespace {

// The configuration strings in declaration order, as the warning lists them.
constexpr std::pair<const char*, std::string ProductConfig::*> STRING_FIELDS[] = {
    {"PRODUCT_NAME", &ProductConfig::PRODUCT_NAME},
    {"PACKAGE_NAME", &ProductConfig::PACKAGE_NAME},
    {"PRODUCT_ID", &ProductConfig::PRODUCT_ID},
    {"VERSION_STRING", &ProductConfig::VERSION_STRING},
    {"SAVEFILE_FOLDER_NAME", &ProductConfig::SAVEFILE_FOLDER_NAME},
    {"SETTINGS_FILE_NAME", &ProductConfig::SETTINGS_FILE_NAME},
    {"STREAMING_URL_BASE", &ProductConfig::STREAMING_URL_BASE},
    {"DOWNLOAD_URL_BASE", &ProductConfig::DOWNLOAD_URL_BASE},
    {"VERSION_FILE_NAME", &ProductConfig::VERSION_FILE_NAME},
    {"UPDATE_URL", &ProductConfig::UPDATE_URL},
    {"CRASH_REPORTING_UUID", &ProductConfig::CRASH_REPORTING_UUID},
};

// A chapter the playlist logic can stand on: some entry that is not NONE. Without one,
// running out of the chapter would step back past its start.
bool playable(const CapitolList& chapter) {
    for (const auto& action : chapter.elements)
        if (action.type != ActionType::NONE) return true;
    return false;
}

}  // namespace

void ProductConfig::describe(eng::Describe<ProductConfig>& d) {
    for (const auto& [name, member] : STRING_FIELDS) d.field(name, member);
    d.field("chapters", &ProductConfig::chapters);
}

ProductConfig* ProductConfig::getInstance() {
    if (!instance) eng::log::error("ProductConfig does not exist!");
    return instance.get();
}

bool ProductConfig::isChapterAvailable(int index) {
    return index >= 0 && index < static_cast<int>(ActionList::chapters.size()) &&
           ActionList::chapters[static_cast<std::size_t>(index)]->count() > 0;
}

void ProductConfig::awake() {
    eng::keepAcrossScenes(object());
    instance = this;

    std::string undefined;
    for (const auto& [name, member] : STRING_FIELDS) {
        if (this->*member != "UNDEFINED") continue;
        if (!undefined.empty()) undefined += ",";
        undefined += name;
    }
    if (chapters.empty()) undefined += undefined.empty() ? "chapters" : ",chapters";
    if (!undefined.empty() && object().name() != "CONFIG_DEBUG")
        eng::log::warning("The following are/is UNDEFINED: " + undefined);
    if (chapters.empty()) return;

    // A refused chapter keeps its place with an empty playlist, so that the later chapters
    // keep their numbers (buttons, pages and stored progress count by them); running out of
    // the chapter before it passes over it. Refused chapters at the end need no place.
    std::size_t kept = chapters.size();
    while (kept > 0 && !playable(chapters[kept - 1])) --kept;
    for (std::size_t i = 0; i < chapters.size(); ++i) {
        if (!playable(chapters[i])) {
            eng::log::error("Chapter " + std::to_string(i + 1) +
                            " has no entry that can be played; it is shown unavailable");
            if (i < kept) ActionList::AddCapitol({});
            continue;
        }
        ActionList::AddCapitol(chapters[i].elements);
    }
}

}  // namespace TavroUtils::Interface

ENG_COMPONENT(TavroUtils::Interface::ProductConfig);
