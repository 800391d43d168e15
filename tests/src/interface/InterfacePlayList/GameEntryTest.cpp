#include <gtest/gtest.h>

#include "src/interface/InterfacePlayList/ActionList.h"
#include "src/interface/InterfacePlayList/GameEntry.h"

using namespace TavroUtils::Interface::InterfacePlayList;

namespace {

InterfaceAction entry(ActionType type, const char* target,
                      ActionSubType subType = ActionSubType::NONE) {
    return InterfaceAction(type, target, subType);
}

struct LookupCase {
    const char* scene;
    bool found;
    int chapter;
    int index;
};

TEST(GameEntryTest, FindsTheFirstEntryThatLoadsTheSceneInBookOrder) {
    ActionList::AddCapitol({entry(ActionType::MOVIE, "cap1part1", ActionSubType::PART),
                            entry(ActionType::GAME, "cap1game1")});
    ActionList::AddCapitol({entry(ActionType::GAME, "cap2game1", ActionSubType::GAME_DIFICULTY),
                            entry(ActionType::GAME, "cap2game1")});
    ActionList::AddCapitol(
        {entry(ActionType::MOVIE, "cap3part1", ActionSubType::PART), entry(ActionType::NONE, ""),
         entry(ActionType::GAME, "cap3game2", ActionSubType::NONE_BLOCKING_OUTRO),
         entry(ActionType::JUMPER, "cap3bonus"),
         entry(ActionType::MOVIE, "cap3game3", ActionSubType::GAME_INTRO),
         entry(ActionType::GAME, "cap1game1")});
    ActionList::AddCapitol({entry(ActionType::GAME, "cap4game1", ActionSubType::GAME_DIFICULTY),
                            entry(ActionType::MOVIE, "cap4part1", ActionSubType::PART)});

    const LookupCase cases[] = {
        {"cap9game9", false, 0, 0},  // named by no entry
        {"cap3game2", true, 2, 2},   // a game of chapter 3, after a NONE entry
        {"cap3bonus", true, 2, 3},   // a JUMPER
        {"cap2game1", true, 1, 1},   // the game after its difficulty entry
        {"cap1game1", true, 0, 1},   // named twice: the first in the book
        {"cap4game1", false, 0, 0},  // only a difficulty entry, which opens the selector
        {"cap3game3", false, 0, 0},  // only a video of that name
        {"", false, 0, 0},           // the target of the NONE entry
    };
    for (const LookupCase& c : cases) {
        const auto found = findGameEntry(c.scene);
        ASSERT_EQ(found.has_value(), c.found) << c.scene;
        if (!found) continue;
        EXPECT_EQ(found->chapter, c.chapter) << c.scene;
        EXPECT_EQ(found->index, c.index) << c.scene;
    }
}

TEST(GameEntryTest, AnEmptyBookPlaysNoScene) {
    EXPECT_FALSE(findGameEntry("cap1game1"));
}

}  // namespace
