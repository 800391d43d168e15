#include "src/interface/StandaloneScene.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_builder.h"
#include "src/interface/AudioPlayer/AudioPlayer.h"
#include "src/interface/GlobalInit.h"
#include "src/interface/InterfacePlayList/ActionList.h"
#include "src/interface/InterfacePlayList/GameEntry.h"
#include "src/interface/Navigation/Navigator.h"
#include "src/interface/ProductConfig.h"

namespace TavroUtils::Interface::StandaloneScene {
namespace {

using InterfacePlayList::ActionList;
using InterfacePlayList::ActionSubType;
using InterfacePlayList::GameEntry;

constexpr const char* DIFFICULTY_SELECTOR = "DifficultySelector";
constexpr const char* VIDEO_PLAYER = "VideoPlayer";
constexpr const char* VIDEO_DOWNLOADER = "VideoDownloader";
constexpr const char* SONG_PLAYER = "AudioPlayer";
constexpr std::array BOOK_SCREENS = {"Interface",  "Interface_Capitol", "Revista",
                                     "Parinti",    SONG_PLAYER,         DIFFICULTY_SELECTOR,
                                     VIDEO_PLAYER, VIDEO_DOWNLOADER};

bool hasSceneFile(eng::Engine& engine, const std::string& scene) {
    return !scene.empty() && scene.find('/') == std::string::npos &&
           std::filesystem::exists(engine.contentRoot() / "scenes" / (scene + ".json"));
}

// The chapters as the first scene's file holds them: its objects are built inert and
// dropped again, so no component wakes. Empty when the file cannot be read or holds no
// product configuration; the load of the scene itself reports a broken file.
std::vector<CapitolList> authoredChapters(eng::Engine& engine, const std::string& firstScene) {
    const std::string label = "scenes/" + firstScene + ".json";
    std::vector<std::unique_ptr<eng::Object>> roots;
    try {
        eng::SceneBuilder builder(engine, label);
        builder.buildScene(eng::readJsonFile(engine.contentRoot() / label, label));
        for (eng::Object* root : builder.takeRoots()) roots.emplace_back(root);
    } catch (const eng::SceneError&) {
        return {};
    }
    for (const auto& root : roots)
        if (const auto* config = root->getComponentInChildren<ProductConfig>(true))
            return config->chapters;
    return {};
}

// The first difficulty entry of the book, in chapter and playlist order.
std::optional<GameEntry> firstDifficultyEntry() {
    for (std::size_t c = 0; c < ActionList::chapters.size(); ++c) {
        const ActionList& chapter = *ActionList::chapters[c];
        for (int i = 0; i < chapter.count(); ++i)
            if (chapter.getActionAt(i)->subType == ActionSubType::GAME_DIFICULTY)
                return GameEntry{static_cast<int>(c), i};
    }
    return std::nullopt;
}

// Puts the playlist on `entry` and processes it, as the chapter screen's play does; without
// an entry the scene opens plainly.
void playFrom(const std::string& scene, const std::optional<GameEntry>& entry) {
    if (!entry) {
        eng::log::warning("No playlist entry plays " + scene + "; it opens without one");
        Navigation::Navigator::getInstance().LoadLevel(scene);
        return;
    }
    eng::log::info("Opening " + scene + " from its playlist entry: chapter " +
                   std::to_string(entry->chapter + 1) + ", entry " +
                   std::to_string(entry->index + 1));
    ActionList::currentChapterIndex = entry->chapter;
    ActionList& chapter = *ActionList::currentChapter();
    chapter.currentIndex = entry->index;
    chapter.ProccessAction(false);
}

// The chapter and position of the stored progress become the current ones, as the menu
// makes them when it opens.
void takeStoredPosition() {
    const ActionList::Position stored = ActionList::storedPosition();
    ActionList::currentChapterIndex = stored.chapter;
    if (ActionList* chapter = ActionList::currentChapter()) chapter->currentIndex = stored.index;
}

void reach(const std::string& scene) {
    if (const auto entry = InterfacePlayList::findGameEntry(scene)) {
        playFrom(scene, entry);
        return;
    }
    takeStoredPosition();
    if (scene == DIFFICULTY_SELECTOR) {
        playFrom(scene, firstDifficultyEntry());
        return;
    }
    if (scene == VIDEO_PLAYER) {
        ActionList* chapter = ActionList::currentChapter();
        if (!chapter) {
            eng::log::warning("No chapter to play a video of; " + scene + " opens without one");
            Navigation::Navigator::getInstance().LoadLevel(scene);
            return;
        }
        eng::log::info("Opening " + scene + " on the stored entry: chapter " +
                       std::to_string(ActionList::currentChapterIndex + 1) + ", entry " +
                       std::to_string(chapter->currentIndex + 1));
        chapter->ProccessAction(false);
        return;
    }
    if (scene == VIDEO_DOWNLOADER) {
        eng::engine().loadSceneAsync(scene);
        return;
    }
    if (scene == SONG_PLAYER) AudioPlayer::globalIndex = ActionList::currentChapterIndex + 1;
    // A game the woken playlists do not play (they differ from the first scene's file) opens
    // plainly, as one of the screens does.
    if (std::find(BOOK_SCREENS.begin(), BOOK_SCREENS.end(), scene) == BOOK_SCREENS.end())
        eng::log::warning("No playlist entry plays " + scene + "; it opens without one");
    Navigation::Navigator::getInstance().LoadLevel(scene);
}

}  // namespace

bool isPlayed(eng::Engine& engine, const std::string& firstScene, const std::string& scene) {
    if (!hasSceneFile(engine, scene)) return false;
    const std::vector<CapitolList> chapters = authoredChapters(engine, firstScene);
    return std::any_of(chapters.begin(), chapters.end(), [&](const CapitolList& chapter) {
        return std::any_of(
            chapter.elements.begin(), chapter.elements.end(),
            [&](const auto& action) { return InterfacePlayList::opensScene(action, scene); });
    });
}

bool isBookScreen(eng::Engine& engine, const std::string& scene) {
    return hasSceneFile(engine, scene) &&
           std::find(BOOK_SCREENS.begin(), BOOK_SCREENS.end(), scene) != BOOK_SCREENS.end();
}

bool open(eng::Engine& engine, const std::string& firstScene, const std::string& scene) {
    if (!engine.loadSceneNow(firstScene)) return false;
    auto* init = engine.findObjectOfType<GlobalInit>();
    if (!init) {
        eng::log::error("The first scene \"" + firstScene + "\" has no GlobalInit to start " +
                        scene + " from");
        return false;
    }
    init->replaceOpening([scene] { reach(scene); });
    return true;
}

}  // namespace TavroUtils::Interface::StandaloneScene
