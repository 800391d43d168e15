/*
 * Checks the easing curves by value, then steps an engine with tweens made by the eng::tween
 * functions and compares positions, colours, callback counts and the number of tweens still
 * active. A tween made between frames advances on the very next step, so n steps of 0.05 s play n
 * times 0.05 s, with no starting frame to add. Options such as ease, delay and loops are chained
 * on when the tween is made, before any step runs. Several tests step on past the end to show that
 * nothing fires twice.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"

using ::testing::ElementsAre;

namespace {

struct EaseCase {
    eng::Ease ease;
    float t;
    float expected;
};

TEST(Ease, EndPointsAndKnownMidPoints) {
    // Goes through every named ease, so a new one is covered without a change here. The ends must
    // be exact: the bare formula for InExpo, 2^(10(t - 1)), gives about 0.001 at 0 and would fail.
    for (const auto& [name, ease] : eng::enumEntries(eng::Ease{})) {
        EXPECT_FLOAT_EQ(eng::evaluate(ease, 0), 0) << name;
        EXPECT_FLOAT_EQ(eng::evaluate(ease, 1), 1) << name;
    }
    // Worked values: InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2, and OutBounce at 0.5 is 7.5625 *
    // (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.765625, with InBounce its mirror, 1 - 0.765625. Results may
    // leave 0 to 1: InBack dips below and OutElastic overshoots.
    const EaseCase cases[] = {
        {eng::Ease::Linear, 0.25f, 0.25f},
        {eng::Ease::InQuad, 0.5f, 0.25f},
        {eng::Ease::OutQuad, 0.5f, 0.75f},
        {eng::Ease::InOutQuad, 0.25f, 0.125f},
        {eng::Ease::InCubic, 0.5f, 0.125f},
        {eng::Ease::OutCubic, 0.5f, 0.875f},
        {eng::Ease::InOutCubic, 0.5f, 0.5f},
        {eng::Ease::InQuart, 0.5f, 0.0625f},
        {eng::Ease::InQuint, 0.5f, 0.03125f},
        {eng::Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {eng::Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {eng::Ease::InOutSine, 0.5f, 0.5f},
        {eng::Ease::InExpo, 0.5f, 1 / 32.0f},
        {eng::Ease::OutExpo, 0.5f, 1 - 1 / 32.0f},
        {eng::Ease::InCirc, 0.6f, 0.2f},
        {eng::Ease::OutBounce, 1 / 2.75f, 1},
        {eng::Ease::OutBounce, 0.5f, 0.765625f},
        {eng::Ease::InBounce, 0.5f, 0.234375f},
        {eng::Ease::InOutBounce, 0.5f, 0.5f},
        {eng::Ease::OutElastic, 0.5f, 1.015625f},
        {eng::Ease::InBack, 0.5f, -0.0876975f},
    };
    for (const EaseCase& c : cases)
        EXPECT_NEAR(eng::evaluate(c.ease, c.t), c.expected, 1e-5) << static_cast<int>(c.ease);
    EXPECT_EQ(eng::DEFAULT_EASE, eng::Ease::OutQuad);
}

class TweenTest : public ::testing::Test {
protected:
    eng::Engine engine;
    eng::Object& object = engine.createObject("Moving");
    void steps(int n, float dt = 0.05f) {
        for (int i = 0; i < n; ++i) engine.step(dt);
    }
    float x() const { return object.transform().position().x; }
};

TEST_F(TweenTest, LinearMoveIsHalfwayAtHalfItsTime) {
    eng::tween::move(object, {10, 0, 0}, 0.5f).setEase(eng::Ease::Linear);
    steps(5);
    EXPECT_NEAR(x(), 5, 1e-4);
    steps(5);
    EXPECT_NEAR(x(), 10, 1e-6);
    // A finished tween leaves the active count by itself, without a kill.
    EXPECT_EQ(eng::TweenSystem::of(engine).activeCount(), 0u);
}

TEST_F(TweenTest, StartsFromWhereTheTargetIsAfterTheDelay) {
    bool done = false;
    eng::tween::move(object, {10, 0, 0}, 0.5f)
        .setEase(eng::Ease::Linear)
        .setDelay(0.2f)
        .onComplete([&] { done = true; });
    steps(2);
    object.transform().setPosition({4, 0, 0});  // moved by code during the delay
    steps(2);                                   // delay over; 0 s played
    EXPECT_NEAR(x(), 4, 1e-4);
    steps(5);  // 0.25 s played
    // Halfway from 4 to 10. A start taken when the tween was made, at 0, would give 5.
    EXPECT_NEAR(x(), 7, 1e-4);
    EXPECT_FALSE(done);
    steps(5);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, YoyoLoopsGoThereAndBackAndCompleteOnce) {
    int steps_ = 0, completions = 0;
    eng::tween::move(object, {2, 0, 0}, 0.2f)
        .setEase(eng::Ease::Linear)
        .setLoops(2, eng::LoopType::Yoyo)
        .onStepComplete([&] { ++steps_; })
        .onComplete([&] { ++completions; });
    // 0.2 s ends the way out; the next four steps bring it back, passing 1 halfway.
    steps(4);
    EXPECT_NEAR(x(), 2, 1e-4);
    steps(2);
    EXPECT_NEAR(x(), 1, 1e-4);
    steps(2);
    EXPECT_NEAR(x(), 0, 1e-4);
    steps(4);
    // The step callback fires at the end of each loop, the last one included, and four spare steps
    // add nothing to either count.
    EXPECT_EQ(steps_, 2);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, IncrementalLoopsAddUp) {
    // -1 loops without end, so the handle stays active; each loop turns 45 degrees further from
    // where the last one ended.
    auto t = eng::tween::rotate(object, {0, 0, 45}, 0.2f, eng::RotateMode::FastBeyond360)
                 .setRelative()
                 .setEase(eng::Ease::Linear)
                 .setLoops(-1, eng::LoopType::Incremental);
    steps(8);  // two whole loops
    EXPECT_NEAR(object.transform().eulerAngles().z, 90, 1e-3);
    EXPECT_TRUE(t.isActive());
}

TEST_F(TweenTest, RotatesTheShortestWay) {
    object.transform().setEulerAngles({0, 0, 271});  // like -89
    // Going up is 179.1 degrees and going down 180.9, so it turns upwards through 360, and the
    // angle reads back as 0.55 rather than 360.55.
    eng::tween::rotate(object, {0, 0, 90.1f}, 0.2f).setEase(eng::Ease::Linear);
    steps(2);  // halfway: 271 + 89.55 = 360.55
    EXPECT_NEAR(object.transform().eulerAngles().z, 0.55, 1e-2);
    steps(2);
    EXPECT_NEAR(object.transform().eulerAngles().z, 90.1, 1e-2);
}

TEST_F(TweenTest, KillWithAndWithoutCompletion) {
    bool completed = false;
    auto a = eng::tween::move(object, {10, 0, 0}, 1).onComplete([&] { completed = true; });
    steps(2);
    const float where = x();
    // A plain kill leaves the object where it got to and skips onComplete.
    a.kill();
    steps(2);
    EXPECT_FLOAT_EQ(x(), where);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(a.isActive());

    auto b = eng::tween::move(object, {-3, 0, 0}, 1).onComplete([&] { completed = true; });
    // With true, the kill puts the object at its end value and calls onComplete at once, before
    // any step. `completed` was still false, so it can only have been set here.
    b.kill(true);
    EXPECT_TRUE(completed);
    EXPECT_NEAR(x(), -3, 1e-6);

    eng::tween::move(object, {5, 0, 0}, 1);
    eng::tween::scale(object, 2.0f, 1);
    // The count covers the move and the scale. The two tweens killed earlier are no longer among
    // them.
    EXPECT_EQ(eng::tween::kill(object), 2);
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedEndsSilently) {
    bool called = false;
    eng::tween::move(object, {10, 0, 0}, 0.2f).onComplete([&] { called = true; });
    float value = 0;
    // This tween changes a plain float; passing &object is what ties its life to the object.
    eng::tween::to(
        &object, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.2f)
        .onComplete([&] { called = true; });
    steps(1);
    engine.destroy(object);
    steps(10);
    EXPECT_FALSE(called);
    EXPECT_EQ(eng::TweenSystem::of(engine).activeCount(), 0u);
}

TEST_F(TweenTest, AReusedSlotCarriesNoCallbackOfItsLastTween) {
    int firstCalls = 0;
    eng::tween::move(object, {1, 0, 0}, 0.1f).onStepComplete([&] { ++firstCalls; }).onComplete([&] {
        ++firstCalls;
    });
    // Two steps finish the tween and one is spare. The step and completion callbacks each count
    // once, making 2.
    steps(3);
    ASSERT_EQ(firstCalls, 2);
    eng::tween::move(object, {2, 0, 0}, 0.1f);  // takes the finished tween's slot
    steps(3);
    EXPECT_NEAR(x(), 2, 1e-6);
    // Still 2: the second tween set no callbacks, so any rise would come from those left in the
    // slot.
    EXPECT_EQ(firstCalls, 2);
}

TEST_F(TweenTest, ColourAndAlphaThroughGetterAndSetter) {
    eng::Color c{1, 0, 0, 1};
    // With a null target no object's life bounds the tween, so `c`, captured by reference, has to
    // outlive it.
    eng::tween::to(
        nullptr, [&] { return c; }, [&](eng::Color v) { c = v; }, eng::Color{0, 0, 1, 1}, 0.2f)
        .setEase(eng::Ease::Linear);
    steps(2);
    EXPECT_NEAR(c.r, 0.5, 1e-4);
    EXPECT_NEAR(c.b, 0.5, 1e-4);
    steps(2);
    eng::tween::fade(
        nullptr, [&] { return c; }, [&](eng::Color v) { c = v; }, 0, 0.1f)
        .setEase(eng::Ease::Linear);
    steps(1);
    EXPECT_NEAR(c.a, 0.5, 1e-4);
    // The fade writes alpha and keeps the blue reached by the first tween.
    EXPECT_NEAR(c.b, 1, 1e-4);
}

TEST_F(TweenTest, JumpArcsAndLands) {
    eng::tween::jump(object, {4, 0, 0}, 10, 1, 0.4f).setEase(eng::Ease::Linear);
    // At half of 0.4 s x is halfway to 4 and y is at the full jump height of 10; with one jump, y
    // is back at 0 by the end.
    steps(4);
    EXPECT_NEAR(object.transform().position().y, 10, 1e-3);  // the top of the arc, halfway
    EXPECT_NEAR(x(), 2, 1e-3);
    steps(4);
    EXPECT_NEAR(object.transform().position().y, 0, 1e-5);
    EXPECT_NEAR(x(), 4, 1e-5);
}

TEST_F(TweenTest, SequencePlaysItsPartsOnATimeline) {
    eng::Object& other = engine.createObject("Other");
    std::vector<std::string> events;
    auto seq = eng::tween::sequence(&object);
    // On the timeline the first move takes 0 to 0.2 s and the joined one starts with it and lasts
    // to 0.4. The interval follows the longer of the two, to 0.5, where the callback sits, and the
    // last move takes 0.5 to 0.7.
    seq.append(eng::tween::move(object, {1, 0, 0}, 0.2f).setEase(eng::Ease::Linear))
        .join(eng::tween::move(other, {0, 2, 0}, 0.4f).setEase(eng::Ease::Linear))
        .appendInterval(0.1f)
        .appendCallback([&] { events.push_back("callback@" + std::to_string(eng::frameCount())); })
        .append(eng::tween::move(object, {1, 5, 0}, 0.2f).setEase(eng::Ease::Linear));
    seq.onComplete([&] { events.push_back("done@" + std::to_string(eng::frameCount())); });
    EXPECT_FLOAT_EQ(seq.duration(), 0.7f);

    steps(2);  // 0.1 s
    // The first move is halfway to 1 and the joined one a quarter of the way to 2, so both read
    // 0.5.
    EXPECT_NEAR(x(), 0.5, 1e-4);
    EXPECT_NEAR(other.transform().position().y, 0.5, 1e-4) << "joined: runs at the same time";
    steps(8);  // 0.5 s: the callback came at 0.5
    EXPECT_NEAR(other.transform().position().y, 2, 1e-4);
    // The last move already exists but waits for its turn; running by itself from the start, it
    // would have lifted y by now.
    EXPECT_NEAR(object.transform().position().y, 0, 1e-4);
    steps(2);  // 0.6 s: the last part is halfway
    EXPECT_NEAR(object.transform().position().y, 2.5, 1e-4);
    steps(4);
    EXPECT_NEAR(object.transform().position().y, 5, 1e-5);
    // At 0.05 s a frame, 0.5 s is frame 10 and 0.7 s is frame 14. The two spare steps add no
    // further event.
    EXPECT_THAT(events, ElementsAre("callback@10", "done@14"));
    EXPECT_FALSE(seq.isActive());
    EXPECT_EQ(eng::TweenSystem::of(engine).activeCount(), 0u);
}

}  // namespace

#include "engine/tween/target_tweens.h"

namespace {

TEST_F(TweenTest, DrawnThingsFadeAndColourLinkedToTheirObject) {
    auto& sprite = object.addComponent<eng::SpriteRenderer>();
    auto& line = engine.createObject("Line").addComponent<eng::LineRenderer>();
    line.setStartColor({1, 0, 0, 1});
    line.setEndColor({0, 0, 1, 1});
    eng::tween::fade(sprite, 0, 0.2f).setEase(eng::Ease::Linear);
    // One fade drives both ends of the line: alpha goes from 1 to 0.5, so 0.75 halfway, and each
    // end keeps its own colour.
    eng::tween::fade(line, 0.5f, 0.2f).setEase(eng::Ease::Linear);
    steps(2);
    EXPECT_NEAR(sprite.color().a, 0.5, 1e-4);
    EXPECT_NEAR(line.startColor().a, 0.75, 1e-4);
    EXPECT_NEAR(line.endColor().a, 0.75, 1e-4);
    EXPECT_EQ(line.endColor().b, 1) << "colours kept";
    steps(2);
    eng::tween::color(sprite, {0, 1, 0, 1}, 0.1f).setEase(eng::Ease::Linear);
    steps(2);
    EXPECT_EQ(sprite.color(), (eng::Color{0, 1, 0, 1}));
}

}  // namespace
