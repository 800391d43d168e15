/*
 * Checks that the engine's list of root objects keeps its order and its sibling indices through
 * destroys, reordering and reparenting. Destroys are only requested by a test and carried out by
 * the next step, in the order they were requested. RootWatcher looks at the list from inside that
 * process and reports through the shared journal.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recorder.h"

using engtest::journal;
using ::testing::ElementsAre;

namespace {

std::vector<std::string> rootNames(const eng::Engine& engine) {
    std::vector<std::string> names;
    for (const eng::Object* o : engine.rootObjects()) names.push_back(o->name());
    return names;
}

// Writes the root objects it sees when it goes, to show what destroys earlier in the same
// frame have already removed.
class RootWatcher : public eng::Component {
protected:
    void onDestroy() override {
        std::string seen = object().name() + " sees";
        for (const std::string& n : rootNames(engine())) seen += " " + n;
        journal().push_back(seen);
    }
};

class RootsTest : public ::testing::Test {
protected:
    eng::Engine engine{engtest::fixtureOptions()};

    // Returns raw pointers in creation order. After the step that carries out a destroy, use only
    // those of the survivors.
    std::vector<eng::Object*> make(std::initializer_list<const char*> names) {
        std::vector<eng::Object*> made;
        for (const char* n : names) made.push_back(&engine.createObject(n));
        return made;
    }
};

TEST_F(RootsTest, DestroyedRootsLeaveTheOthersInOrder) {
    auto o = make({"A", "B", "C", "D", "E"});
    engine.destroy(*o[1]);
    engine.destroy(*o[3]);
    engine.step(0.02f);
    EXPECT_THAT(rootNames(engine), ElementsAre("A", "C", "E"));
    auto& f = engine.createObject("F");
    EXPECT_THAT(rootNames(engine), ElementsAre("A", "C", "E", "F"));
    // E moves from index 4 to 2 because B and D went from in front of it, and F is then appended
    // at 3.
    EXPECT_EQ(o[4]->siblingIndex(), 2);
    EXPECT_EQ(f.siblingIndex(), 3);
    EXPECT_EQ(engine.findObject("E"), o[4]);
    EXPECT_EQ(engine.findObject("B"), nullptr);
}

TEST_F(RootsTest, EachDestroySeesTheRootsThatWentBeforeIt) {
    auto o = make({"A", "B", "C"});
    for (eng::Object* x : o) x->addComponent<RootWatcher>();
    // Requested as A, C, B rather than in list order, so the journal shows which order the engine
    // follows.
    engine.destroy(*o[0]);
    engine.destroy(*o[2]);
    engine.destroy(*o[1]);
    engine.step(0.02f);
    // An object is still listed during its own onDestroy and is gone before the next one's runs.
    EXPECT_THAT(journal(), ElementsAre("A sees A B C", "C sees B C", "B sees B"));
    EXPECT_TRUE(engine.rootObjects().empty());
}

TEST_F(RootsTest, ReorderedRootsAreRemovedFromTheirNewPlace) {
    auto o = make({"A", "B", "C", "D"});
    engine.destroy(*o[1]);
    engine.step(0.02f);
    // The list is A, C, D by now. Moving D to the front pushes A from index 0 to 1, so a removal
    // that relied on A's old place would take D instead.
    o[3]->setSiblingIndex(0);
    EXPECT_THAT(rootNames(engine), ElementsAre("D", "A", "C"));
    engine.destroy(*o[0]);
    engine.step(0.02f);
    EXPECT_THAT(rootNames(engine), ElementsAre("D", "C"));
    EXPECT_EQ(o[2]->siblingIndex(), 1);
}

TEST_F(RootsTest, ReparentingMovesARootInAndOutOfTheList) {
    auto o = make({"A", "B", "C"});
    engine.destroy(*o[0]);
    engine.step(0.02f);
    o[1]->setParent(o[2]);
    EXPECT_THAT(rootNames(engine), ElementsAre("C"));
    EXPECT_EQ(engine.findObject("C/B"), o[1]);
    o[1]->setParent(nullptr);
    // B stood before C at first, but a returning root goes to the end of the list.
    EXPECT_THAT(rootNames(engine), ElementsAre("C", "B"));
    // B was a child of C for a while, and must not be destroyed with it after leaving.
    engine.destroy(*o[2]);
    engine.step(0.02f);
    EXPECT_THAT(rootNames(engine), ElementsAre("B"));
    EXPECT_EQ(o[1]->siblingIndex(), 0);
}

}  // namespace
