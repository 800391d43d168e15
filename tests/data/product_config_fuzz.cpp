// libFuzzer target over the product's configuration as the first scene sets it: the bytes
// are the fields of its ProductConfig component, built like a scene's and woken, which
// turns the chapters into playlists. Besides crashes and sanitizer reports it checks that
// - every chapter up to the last one with an entry that is not NONE becomes a playlist, in
//   order, with its entries as read, and a refused one before it an empty playlist;
// - every playlist can be walked from its first entry to its last;
// - every entry that stands for an element of the chapter screen is found again from that
//   element.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_builder.h"
#include "src/interface/InterfacePlayList/ActionList.h"
#include "src/interface/ProductConfig.h"

using TavroUtils::Interface::ProductConfig;
using TavroUtils::Interface::InterfacePlayList::ActionList;
using TavroUtils::Interface::InterfacePlayList::ActionType;
using TavroUtils::Interface::InterfacePlayList::InterfaceAction;

namespace {

bool sameEntries(const ActionList& list, const std::vector<InterfaceAction>& read) {
    if (list.count() != static_cast<int>(read.size())) return false;
    for (int i = 0; i < list.count(); ++i) {
        const InterfaceAction& a = *list.getActionAt(i);
        const InterfaceAction& b = read[static_cast<std::size_t>(i)];
        if (a.type != b.type || a.subType != b.subType || a.target != b.target) return false;
    }
    return true;
}

bool playable(const std::vector<InterfaceAction>& entries) {
    for (const InterfaceAction& a : entries)
        if (a.type != ActionType::NONE) return true;
    return false;
}

void walk(ActionList& list) {
    list.currentIndex = 0;
    int steps = 0;
    while (list.NextAction()) ++steps;
    if (steps != list.count() - 1 || &list.CurrentAction() != list.getActionAt(steps)) std::abort();
    for (int i = 0; i < list.count(); ++i) {
        const InterfaceAction& entry = *list.getActionAt(i);
        entry.ToString();
        const auto element = entry.parseName();
        if (!element) continue;
        const auto found = list.getActionFromElement(*element).parseName();
        if (!found || !found->isSameElementMetadata(*element)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::log::setPrintToStdout(false);
    eng::Json fields = eng::Json::parse(data, data + size, nullptr, false);
    if (!fields.is_object()) return 0;
    fields["type"] = "ProductConfig";
    const eng::Json scene = {{"objects", {{{"name", "Config"}, {"components", {fields}}}}}};

    eng::EngineOptions options;
    options.contentRoot = TAVRO_CONTENT_DIR;
    options.randomSeed = 1;
    eng::Engine engine(options);
    eng::SceneBuilder builder(engine, "scenes/Init.json");
    try {
        builder.buildScene(scene);
    } catch (const eng::SceneError&) {
        return 0;
    }
    // The built object stays inert; its copy in the world wakes as the first scene's would.
    const std::vector<eng::Object*> roots = builder.takeRoots();
    engine.instantiate(*roots.front());
    for (eng::Object* root : roots) delete root;

    const ProductConfig* config = ProductConfig::getInstance();
    if (!config) std::abort();
    // Every chapter up to the last playable one keeps its place: a refused one as an empty
    // playlist, so that the later chapters keep their numbers.
    std::size_t kept = config->chapters.size();
    while (kept > 0 && !playable(config->chapters[kept - 1].elements)) --kept;
    if (ActionList::chapters.size() != kept) std::abort();
    for (std::size_t i = 0; i < kept; ++i) {
        const CapitolList& chapter = config->chapters[i];
        ActionList& list = *ActionList::chapters[i];
        if (!playable(chapter.elements)) {
            if (list.count() != 0) std::abort();
            continue;
        }
        if (!sameEntries(list, chapter.elements)) std::abort();
        walk(list);
    }
    return 0;
}
