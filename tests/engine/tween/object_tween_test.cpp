// Tweens set up as components, from code and from a scene file, with their completion calls.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../core/call_taker.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/object_tween.h"

using eng::TweenProperty;
using engtest::CallTaker;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Steps an engine with ObjectTween components in it and reads both the tweened values and the list
// of calls that CallTaker records. ObjectTweenTest builds its objects in code, and TweenedProperty
// runs one script over a table of properties. A component starts its tween on its first frame and
// advances it from the next, hence step counts written as 1 + n, and its fields must be set before
// that frame. TweensFromScene loads tweens from a scene instead, whose objects all write to the
// same call list.
class ObjectTweenTest : public ::testing::Test {
protected:
    eng::Engine engine{engtest::fixtureOptions()};
    eng::LogCapture log;
    eng::Object& logObject = engine.createObject("Log");
    CallTaker& taker = logObject.addComponent<CallTaker>();

    void SetUp() override { taker.label = "Log"; }
    void steps(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) engine.step(dt);
    }
    // A linear tween of `object` whose completion pings the log; it plays on the next frame.
    eng::ObjectTween& tweenOn(eng::Object& object, TweenProperty property, float duration = 1) {
        auto& t = object.addComponent<eng::ObjectTween>();
        t.property = property;
        t.duration = duration;
        t.ease = eng::Ease::Linear;
        // The call is kept as a target, a component name and a method name with no arguments. The
        // target is checked when the call is made, so it may be gone by then.
        t.onComplete.push_back({eng::Ref<eng::Object>(logObject), "CallTaker", "Ping", {}});
        return t;
    }
};

// One row of the property table. Each row fills in all three end values, and the tween uses the
// one that suits its property; `read` fetches the number to compare with `half` and `end`.
struct PropertyCase {
    const char* name;
    TweenProperty property;
    eng::Vec3 to;
    eng::Color toColor;
    float toAlpha;
    float (*read)(eng::Object&);
    float half, end;
};

class TweenedProperty : public ObjectTweenTest,
                        public ::testing::WithParamInterface<PropertyCase> {};

// The object sits under a parent at x 10 turned by 30 degrees, so world and local differ.
TEST_P(TweenedProperty, MovesFromWhereItIsToTheEndValueThenCalls) {
    const PropertyCase& c = GetParam();
    eng::Object& parent = engine.createObject("Parent");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 0, 30});
    eng::Object& object = engine.createObject("Moving", &parent);
    object.addComponent<eng::SpriteRenderer>();
    eng::ObjectTween& tween = tweenOn(object, c.property);
    tween.to = c.to;
    tween.toColor = c.toColor;
    tween.toAlpha = c.toAlpha;
    // One frame to start, then 0.5 s of the 1 s duration.
    steps(1 + 5);
    EXPECT_NEAR(c.read(object), c.half, 1e-3) << c.name;
    steps(4);
    // At 0.9 s the completion must not have come yet; the next step reaches 1 s and brings it.
    EXPECT_THAT(engtest::calls(), IsEmpty()) << c.name;
    steps(1);
    EXPECT_NEAR(c.read(object), c.end, 1e-3) << c.name;
    EXPECT_THAT(engtest::calls(), ElementsAre("Log.Ping()")) << c.name;
}

float worldX(eng::Object& o) {
    return o.transform().position().x;
}
float localX(eng::Object& o) {
    return o.transform().localPosition().x;
}
float scaleX(eng::Object& o) {
    return o.transform().localScale().x;
}
float worldZ(eng::Object& o) {
    return o.transform().eulerAngles().z;
}
float localZ(eng::Object& o) {
    return o.transform().localEulerAngles().z;
}
float red(eng::Object& o) {
    return o.getComponent<eng::SpriteRenderer>()->color().r;
}
float alpha(eng::Object& o) {
    return o.getComponent<eng::SpriteRenderer>()->color().a;
}

const eng::Color BLACK{0, 0, 0, 1};

// Halves follow from the parent's pose. World x runs from 10 to 4, so 7, while local x runs from 0
// to 4, so 2. World rotation runs from 30 to 90, so 60, while local runs from 0 to 90, so 45.
// Scale goes from 1 to 3, and the sprite's colour starts white and opaque.
INSTANTIATE_TEST_SUITE_P(
    Properties, TweenedProperty,
    ::testing::Values(
        PropertyCase{"Position", TweenProperty::Position, {4, 0, 0}, BLACK, 0, worldX, 7, 4},
        PropertyCase{
            "LocalPosition", TweenProperty::LocalPosition, {4, 0, 0}, BLACK, 0, localX, 2, 4},
        PropertyCase{"Scale", TweenProperty::Scale, {3, 3, 3}, BLACK, 0, scaleX, 2, 3},
        PropertyCase{"Rotation", TweenProperty::Rotation, {0, 0, 90}, BLACK, 0, worldZ, 60, 90},
        PropertyCase{
            "LocalRotation", TweenProperty::LocalRotation, {0, 0, 90}, BLACK, 0, localZ, 45, 90},
        PropertyCase{"Color", TweenProperty::Color, {}, BLACK, 0, red, 0.5f, 0},
        PropertyCase{"Alpha", TweenProperty::Alpha, {}, BLACK, 0, alpha, 0.5f, 0}));

TEST_F(ObjectTweenTest, DelayLoopsAndRelativeShapeTheRunAndItCompletesOnceAtItsEnd) {
    eng::Object& object = engine.createObject("Moving");
    eng::ObjectTween& tween = tweenOn(object, TweenProperty::Position, 0.2f);
    tween.to = {1, 0, 0};
    tween.relative = true;
    tween.delay = 0.1f;
    tween.loops = 2;
    tween.loopType = eng::LoopType::Incremental;
    // One starting frame and two of 0.05 s use up exactly the 0.1 s delay.
    steps(1 + 2, 0.05f);
    EXPECT_NEAR(object.transform().position().x, 0, 1e-4) << "still waiting out its delay";
    // 0.3 s of play is one and a half loops of 0.2 s. Each incremental loop adds another 1 to x,
    // so x is 1.5; loops that restarted would give 0.5.
    steps(6, 0.05f);
    EXPECT_NEAR(object.transform().position().x, 1.5f, 1e-3) << "halfway through the second loop";
    EXPECT_THAT(engtest::calls(), IsEmpty());
    steps(2, 0.05f);
    EXPECT_NEAR(object.transform().position().x, 2, 1e-3);
    // Steps on well past the end, so a second completion would show up in the list.
    steps(5, 0.05f);
    EXPECT_THAT(engtest::calls(), ElementsAre("Log.Ping()"));
}

TEST_F(ObjectTweenTest, PlayingAgainStartsFromWhereItIsAndDropsTheEarlierCompletion) {
    eng::Object& object = engine.createObject("Moving");
    eng::ObjectTween& tween = tweenOn(object, TweenProperty::Position);
    tween.to = {4, 0, 0};
    // Halfway from 0 to 4, so x is 2 when play() is called again.
    steps(1 + 5);
    tween.play();  // made between frames, it advances from the next one
    steps(5);
    EXPECT_NEAR(object.transform().position().x, 3, 1e-3) << "from 2 towards 4, halfway";
    // The first run would have reached its full second by now, so an empty list shows that its
    // completion went with it.
    EXPECT_THAT(engtest::calls(), IsEmpty());
    tween.kill();
    // Another full second, enough for the second run to have finished had it lived.
    steps(10);
    EXPECT_NEAR(object.transform().position().x, 3, 1e-3) << "killed where it was";
    EXPECT_THAT(engtest::calls(), IsEmpty()) << "a killed tween makes no completion calls";
}

TEST_F(ObjectTweenTest, AColourTweenOnAnObjectWithoutColourWarnsAndRunsNothing) {
    eng::Object& object = engine.createObject("Bare");
    tweenOn(object, TweenProperty::Alpha);
    // Runs past the 1 s duration: the warning comes once, not once a frame, and the completion is
    // not called for a tween that never ran.
    steps(15);
    EXPECT_THAT(log.texts(eng::LogLevel::Warning),
                ElementsAre("ObjectTween on 'Bare' tweens a colour, but the object has no sprite "
                            "renderer, world text, UI graphic or line renderer"));
    EXPECT_THAT(engtest::calls(), IsEmpty());
}

TEST_F(ObjectTweenTest, ACompletionWhoseTargetWentWarnsAndCallsNothing) {
    eng::Object& object = engine.createObject("Moving");
    tweenOn(object, TweenProperty::Position, 0.2f);
    // Destroyed before the tween has even started. `taker` refers to a component of this object,
    // so it must not be used from here on.
    engine.destroy(logObject);
    steps(5);
    EXPECT_THAT(log.texts(eng::LogLevel::Warning),
                ElementsAre("Cannot call CallTaker.Ping: its target object is gone"));
}

class TweensFromScene : public ::testing::Test {
protected:
    eng::Engine engine{engtest::fixtureOptions()};
    eng::LogCapture log;
    void SetUp() override { ASSERT_TRUE(engine.loadSceneNow("Tweens")); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.step(0.1f);
    }
    // Keeps the calls of one label in the order they were made, so a test can ask for an exact
    // list while other tweens in the scene add calls of their own. The dot stops a label from
    // matching a longer one that begins with it.
    static std::vector<std::string> callsTo(const std::string& label) {
        std::vector<std::string> out;
        for (const std::string& c : engtest::calls())
            if (c.starts_with(label + ".")) out.push_back(c);
        return out;
    }
    static CallTaker& coreOf(eng::Object& spark) {
        return *spark.find("Core")->getComponent<CallTaker>();
    }
};

TEST_F(TweensFromScene, AnAuthoredTweenRunsOnStartAndMakesItsCalls) {
    eng::Object& grow = *engine.findObject("Grow");
    // 1.6 after 0.3 s fits a straight run from 1 to 2 in half a second; the two steps that follow
    // complete it.
    steps(1 + 3);
    EXPECT_NEAR(grow.transform().localScale().x, 1.6f, 1e-3);
    steps(2);
    EXPECT_NEAR(grow.transform().localScale().x, 2, 1e-4);
    // The tween widens x but leaves z at 1.
    EXPECT_NEAR(grow.transform().localScale().z, 1, 1e-4);
    EXPECT_THAT(callsTo("Log"), ElementsAre("Log.TakeString(grown)", "Log.TakeObject(Grow)"));
    EXPECT_THAT(log.texts(eng::LogLevel::Warning), IsEmpty());
}

TEST_F(TweensFromScene, ATweenThatWaitsPlaysWhenCalledByName) {
    eng::Object& waiting = *engine.findObject("Waiting");
    steps(5);
    EXPECT_FLOAT_EQ(waiting.transform().position().y, 0);
    // The method is reached by its name, the way an authored call reaches it. Until then five
    // frames have passed without any movement.
    waiting.getComponent<eng::ObjectTween>()->invoke("play", 0);
    steps(4);
    EXPECT_NEAR(waiting.transform().position().y, 3, 1e-4);
    // Contains, not ElementsAre, because the scene's other tweens have made calls by now as well.
    EXPECT_THAT(engtest::calls(), ::testing::Contains("Log.Ping()"));
}

TEST_F(TweensFromScene, CopiesOfATemplateCompleteIntoThemselves) {
    eng::Object& inScene = *engine.findObject("Spark1");
    // Made before the first step, so the copy and the scene's own Spark1 start on the same frame.
    eng::Object& made = engine.instantiate(engine.loadTemplate("templates/Spark.json"), {10, 0, 0});
    steps(4);
    EXPECT_NEAR(inScene.transform().position().x, 6, 1e-4) << "relative to where it was put";
    EXPECT_NEAR(made.transform().position().x, 11, 1e-4);
    // Compares addresses: a reference inside the template must be turned to the copy that holds
    // it, not left on the template or on the other copy.
    EXPECT_EQ(coreOf(inScene).lastObject.get(), &inScene);
    EXPECT_EQ(coreOf(made).lastObject.get(), &made);
    EXPECT_THAT(callsTo("Core"), ElementsAre("Core.TakeObject(Spark1)", "Core.TakeObject(Spark)"))
        << "once each, the template itself never";
}

}  // namespace
