// ObjectSequence: one child shown of several, index clamping, saved components.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "src/visual/ObjectSequence.h"

namespace {

using TavroUtils::Visual::ObjectSequence;

class ObjectSequenceTest : public ::testing::Test {
protected:
    eng::Engine engine{eng::EngineOptions{{}, 11}};
    eng::LogCapture log;
    eng::Object& root = engine.createObject("Digit");
    // Initialised from engine and root, so both have to be declared above it. The listener added
    // in make() writes to raised, which is declared below, so make() must not raise the event.
    ObjectSequence& seq = make(4);
    std::vector<std::pair<ObjectSequence*, std::uint32_t>> raised;

    ObjectSequence& make(int count) {
        // The children come before the component, so that they are in place when the sequence
        // wakes and starts.
        for (int i = 0; i < count; ++i) engine.createObject("D" + std::to_string(i), &root);
        auto& s = root.addComponent<ObjectSequence>();
        // Keeps the sender as well as the index, so that a test can check that the event names the
        // sequence it came from.
        s.CurrentChildChanged.add(
            [this](ObjectSequence& from, std::uint32_t i) { raised.emplace_back(&from, i); });
        return s;
    }
    std::vector<bool> shown() const {
        std::vector<bool> out;
        for (eng::Object* c : root.children()) out.push_back(c->activeSelf());
        return out;
    }
};

TEST_F(ObjectSequenceTest, StartShowsExactlyTheCurrentChild) {
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, true}));  // as authored until it starts
    engine.step(0.02f);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(seq.CurrentChild(), root.child(0));
    EXPECT_TRUE(raised.empty());  // starting raises nothing
}

TEST_F(ObjectSequenceTest, SetterShowsTheChildAndRaisesOnEveryWrite) {
    engine.step(0.02f);
    seq.setCurrentChildIndex(2u);
    // The setter does not compare with the current index: writing 2 again raises a second event
    // with the same value.
    seq.setCurrentChildIndex(2u);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(seq.CurrentChildIndex(), 2u);
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised[1], std::make_pair(&seq, 2u));
}

TEST_F(ObjectSequenceTest, IndexPastTheEndIsClampedWithTheWarning) {
    struct Case {
        int index;
        const char* warning;
    };
    // With four children the last valid index is 3. The -1 becomes 4294967295 when converted to
    // the unsigned index, so a negative value takes the same path as one past the end, and the
    // warning shows the converted number.
    for (const Case& c :
         {Case{7, "Cannot set current sprite index to 7, using 3 instead!"},
          Case{-1, "Cannot set current sprite index to 4294967295, using 3 instead!"},
          Case{4, "Cannot set current sprite index to 4, using 3 instead!"}}) {
        log.clear();
        raised.clear();
        // Moves away from the last child first, so that showing it again is a real change. This
        // write raises an event of its own, so raised[0] belongs to it and raised[1] to the
        // clamped write.
        seq.setCurrentChildIndex(0);
        seq.setCurrentChildIndex(c.index);
        EXPECT_EQ(log.texts(eng::LogLevel::Warning), std::vector<std::string>{c.warning});
        EXPECT_EQ(seq.CurrentChildIndex(), 3u);
        EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, true}));
        ASSERT_EQ(raised.size(), 2u);
        EXPECT_EQ(raised[1].second, 3u);  // the event still comes, with the clamped index
    }
    seq.setCurrentChildIndex(3);
    // The log was last emptied at the start of the final case, so the one warning is that case's
    // own and the write of index 3 has added none.
    EXPECT_TRUE(log.texts(eng::LogLevel::Warning).size() == 1);  // the last index is fine
}

TEST_F(ObjectSequenceTest, StartRandomPicksAChildThroughTheSetter) {
    eng::Object& other = engine.createObject("Random");
    for (int i = 0; i < 5; ++i) engine.createObject("C" + std::to_string(i), &other);
    auto& s = other.addComponent<ObjectSequence>();
    // Set before the first step, because it takes effect when the sequence starts.
    s.startRandom = true;
    int events = 0;
    s.CurrentChildChanged.add([&](ObjectSequence&, std::uint32_t) { ++events; });
    engine.step(0.02f);
    // An ordinary start raises nothing; the random one sets its pick through the setter and so
    // raises one event.
    EXPECT_EQ(events, 1);
    int active = 0;
    for (eng::Object* c : other.children()) active += c->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 1);
    // Which child is picked depends on the random numbers, so the test checks only that a single
    // child is active and that it is the one the index names.
    EXPECT_TRUE(other.child(static_cast<int>(s.CurrentChildIndex()))->activeSelf());
}

TEST_F(ObjectSequenceTest, SavedComponentsByKindWithClampAndTypeCheck) {
    // The default kind is the children's placement.
    EXPECT_EQ(seq.GetSavedComponentAt<eng::Transform>(1), &root.child(1)->transform());
    EXPECT_EQ(seq.GetSavedComponentAt<eng::Transform>(9), &root.child(3)->transform());
    EXPECT_EQ(log.texts(eng::LogLevel::Warning),
              std::vector<std::string>{"Cannot get saved compoment 9, using 3 instead!"});
    // Asking for a type other than the one saved gives null and an error, not a wrongly typed
    // pointer.
    EXPECT_EQ(seq.GetSavedComponentAt<ObjectSequence>(0), nullptr);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "Type missmatch, returning null"));

    // A named kind is collected from each child when the sequence wakes.
    eng::Object& group = engine.createObject("Group");
    for (int i = 0; i < 2; ++i)
        engine.createObject("S" + std::to_string(i), &group).addComponent<ObjectSequence>();
    // Keeps the sequence from waking before the kind to save is named; activation then collects
    // the named component from the children.
    group.setActive(false);
    auto& outer = group.addComponent<ObjectSequence>();
    outer.NameOfComponentToSave = "ObjectSequence";
    group.setActive(true);
    EXPECT_EQ(outer.GetSavedComponentAt<ObjectSequence>(1),
              group.child(1)->getComponent<ObjectSequence>());
    outer.setCurrentChildIndex(1);
    // Follows the current index, so after the write above it gives the component saved from child
    // 1.
    EXPECT_EQ(outer.GetCurrentSavedComponent<ObjectSequence>(),
              group.child(1)->getComponent<ObjectSequence>());
    // A sequence saves one kind at a time: naming another replaces the default, so the placement
    // is no longer available although each child has one.
    EXPECT_EQ(outer.GetSavedComponentAt<eng::Transform>(0), nullptr);  // not the kind saved
}

}  // namespace
