/*
 * Starts the program at one game's playlist entry instead of at the usual opening. isPlayed
 * answers beforehand, from the first scene's file, whether some entry opens the scene; open then
 * really loads the first scene and hands its GlobalInit a replacement opening. That callback looks
 * the entry up again among the woken playlists, moves the shared chapter position in ActionList to
 * it and processes it.
 */
#include "src/interface/StandaloneGame.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_builder.h"
#include "src/interface/GlobalInit.h"
#include "src/interface/InterfacePlayList/ActionList.h"
#include "src/interface/InterfacePlayList/GameEntry.h"
#include "src/interface/Navigation/Navigator.h"
#include "src/interface/ProductConfig.h"

namespace TavroUtils::Interface::StandaloneGame {
namespace {

using InterfacePlayList::ActionList;

// The chapters as the first scene's file holds them: its objects are built inert and
// dropped again, so no component wakes. Empty when the file cannot be read or holds no
// product configuration; the load of the scene itself reports a broken file.
std::vector<CapitolList> authoredChapters(eng::Engine& engine, const std::string& firstScene) {
    const std::string label = "scenes/" + firstScene + ".json";
    // Owns the built roots, so they are destroyed on every way out of the function.
    std::vector<std::unique_ptr<eng::Object>> roots;
    try {
        eng::SceneBuilder builder(engine, label);
        builder.buildScene(eng::readJsonFile(engine.contentRoot() / label, label));
        for (eng::Object* root : builder.takeRoots()) roots.emplace_back(root);
    } catch (const eng::SceneError&) {
        // isPlayed then finds no entry and answers false.
        return {};
    }
    // The first configuration found is taken. Its chapters are copied into the result, since the
    // object holding them goes away with the roots.
    for (const auto& root : roots)
        if (const auto* config = root->getComponentInChildren<ProductConfig>(true))
            return config->chapters;
    return {};
}

void playFromEntry(const std::string& scene) {
    const auto entry = InterfacePlayList::findGameEntry(scene);
    if (!entry) {
        // The playlists the first scene woke with differ from its file: open it plainly.
        eng::log::warning("No playlist entry plays " + scene + "; it opens without one");
        Navigation::Navigator::getInstance().LoadLevel(scene);
        return;
    }
    // Indices count from 0, the log from 1.
    eng::log::info("Opening " + scene + " from its playlist entry: chapter " +
                   std::to_string(entry->chapter + 1) + ", entry " +
                   std::to_string(entry->index + 1));
    // The chapter index is set first because currentChapter() depends on it; the entry index then
    // belongs to that chapter, and both must be in place before the action is processed.
    ActionList::currentChapterIndex = entry->chapter;
    ActionList& chapter = *ActionList::currentChapter();
    chapter.currentIndex = entry->index;
    chapter.ProccessAction(false);
}

}  // namespace

bool isPlayed(eng::Engine& engine, const std::string& firstScene, const std::string& scene) {
    // The name becomes part of a path, so a slash is refused to keep it to files directly in the
    // scenes folder. These cheap tests come before the whole first scene is built.
    if (scene.empty() || scene.find('/') != std::string::npos ||
        !std::filesystem::exists(engine.contentRoot() / "scenes" / (scene + ".json")))
        return false;
    const std::vector<CapitolList> chapters = authoredChapters(engine, firstScene);
    return std::any_of(chapters.begin(), chapters.end(), [&](const CapitolList& chapter) {
        return std::any_of(
            chapter.elements.begin(), chapter.elements.end(),
            [&](const auto& action) { return InterfacePlayList::opensScene(action, scene); });
    });
}

bool open(eng::Engine& engine, const std::string& firstScene, const std::string& scene) {
    if (!engine.loadSceneNow(firstScene)) return false;
    // Looked up only after the load, since the GlobalInit wanted is the one the first scene
    // brings.
    auto* init = engine.findObjectOfType<GlobalInit>();
    if (!init) {
        eng::log::error("The first scene \"" + firstScene + "\" has no GlobalInit to start " +
                        scene + " from");
        return false;
    }
    // The callback keeps its own copy of the name, because it may run after this call has
    // returned. True therefore means that the opening is arranged, not that the game is already
    // open.
    init->replaceOpening([scene] { playFromEntry(scene); });
    return true;
}

}  // namespace TavroUtils::Interface::StandaloneGame
