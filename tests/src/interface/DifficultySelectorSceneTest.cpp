// The authored difficulty scene: a tap on either choice sets the level and goes on with the
// playlist past the difficulty entry.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/paths.h"
#include "src/events/MouseEventSystem.h"
#include "src/interface/DificultySelector.h"
#include "src/interface/Events/NavigationEventSystem.h"
#include "src/interface/InterfacePlayList/ActionList.h"
#include "tests/support/quiet_content.h"

namespace {

using namespace TavroUtils::Interface;
using InterfacePlayList::ActionList;
using InterfacePlayList::ActionSubType;
using TavroUtils::Events::MouseEventSystem;
using TavroUtils::Events::MouseEventType;

// Plays the same steps once per choice, each time with a new engine: load "Init", move chapter 2
// to its difficulty entry, open the selector and click. The click must change three things
// together: the static level, the chapter's position and the navigation target.
TEST(DifficultySelectorSceneTest, EachChoiceSetsItsLevelAndPlaysTheGameAfterIt) {
    char pattern[] = "/tmp/tavro-difficulty-XXXXXX";
    const std::filesystem::path data = mkdtemp(pattern);
    for (const auto& [choice, level] : {std::pair{"Medie", 0}, std::pair{"Mare", 1}}) {
        SCOPED_TRACE(choice);
        eng::Engine engine{eng::EngineOptions{tavro_test::bookContent(), 1}};
        eng::platform::setPersistentDataPath(data);  // after the engine, which resets it
        ASSERT_TRUE(engine.loadSceneNow("Init"));
        // The book's chapter 2 opens its first game with the difficulty choice.
        ActionList::currentChapterIndex = 1;
        ActionList& chapter = *ActionList::chapters[1];
        chapter.currentIndex = 0;
        // Fails when the playlist runs out, so a chapter without a difficulty entry cannot loop
        // forever.
        while (chapter.CurrentAction().subType != ActionSubType::GAME_DIFICULTY)
            ASSERT_TRUE(chapter.NextAction());
        const int difficultyEntry = chapter.currentIndex;
        // Starts from the other level, so the click has to change it: for "Mare", level 1, it
        // begins at 0.
        DificultyLevel::SelectedDifficulty = 1 - level;

        ASSERT_TRUE(engine.loadSceneNow("DifficultySelector"));
        engine.step(0.02f);
        std::vector<std::string> games;
        // Added after the scene has loaded, so it records only the navigation that the click
        // starts.
        Events::NavigationEventSystem::getInstance().NavigationStartEvent.add(
            [&](std::shared_ptr<Events::NavigationEventParams> p) {
                games.push_back(p->navigationTarget);
            });
        eng::Object* button = engine.findObject(choice);
        ASSERT_NE(button, nullptr);
        // Sent straight to the button's event system, so its place on the screen plays no part.
        button->getComponent<MouseEventSystem>()->dispatchMouse(MouseEventType::CLICK);
        EXPECT_EQ(DificultyLevel::SelectedDifficulty, level);
        EXPECT_EQ(chapter.currentIndex, difficultyEntry + 1);
        // Comparing the whole list also rules out a second navigation from one click.
        EXPECT_EQ(games, std::vector<std::string>{"cap2game1"});
    }
    // Both passes share the folder, so it goes only after the second engine has ended.
    std::filesystem::remove_all(data);
}

}  // namespace
