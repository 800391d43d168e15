/*
 * Checks how scene files become live objects: field values, references between objects, templates
 * and their overrides, and the change from one scene to another. Linker and Recorder are the
 * components the fixture scenes use, Linker to receive values and Recorder to journal the order of
 * waking and teardown. loadSceneNow acts at once, while loadScene and loadSceneAsync take effect
 * at the end of the next step. The later tests load faulty scenes and expect one exact error line,
 * with the current scene left in place.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "recorder.h"

using engtest::journal;
using engtest::Recorder;
using ::testing::ElementsAre;

namespace engtest {

enum class Mode { SLOW = 0, FAST = 1 };
// Pairs the names of Mode with its values. The unnamed parameter only selects the overload, and
// because the function sits in the namespace of Mode, an unqualified call with a Mode argument can
// find it.
constexpr auto enumEntries(Mode) {
    return std::array{std::pair{std::string_view("SLOW"), Mode::SLOW},
                      std::pair{std::string_view("FAST"), Mode::FAST}};
}

// A plain record, not a component, whose own describe lets it be the element type of a described
// list.
struct Entry {
    std::string name;
    int value = 0;
    static void describe(eng::Describe<Entry>& d) {
        d.field("name", &Entry::name).field("value", &Entry::value);
    }
};

// Holds one field of every kind a scene file can set.
class Linker : public eng::Component {
public:
    eng::Ref<eng::Object> target;
    eng::Ref<Recorder> recorder;
    std::vector<eng::Ref<eng::Object>> list;
    int count = 0;
    float speed = 0;
    eng::Vec2 offset;
    eng::Color tint;
    Mode mode = Mode::SLOW;
    std::vector<Entry> entries;
    eng::Template prefab;

    // The strings are the field names that scene files and error messages use, as in
    // "Linker.count". Changing one breaks the fixture scenes that set the field, even if the
    // member keeps its name.
    static void describe(eng::Describe<Linker>& d) {
        d.field("target", &Linker::target)
            .field("recorder", &Linker::recorder)
            .field("list", &Linker::list)
            .field("count", &Linker::count)
            .field("speed", &Linker::speed)
            .field("offset", &Linker::offset)
            .field("tint", &Linker::tint)
            .field("mode", &Linker::mode)
            .field("entries", &Linker::entries)
            .field("prefab", &Linker::prefab);
    }
};

}  // namespace engtest

// Makes the type known by its short name "Linker", which is how scene files refer to it. A scene
// naming an unregistered type fails to load.
ENG_COMPONENT(engtest::Linker);

namespace {

using engtest::Linker;

// The capture is declared after the engine, so lines logged while the engine is being built are
// not in it and a test can expect an empty log.
class SceneTest : public ::testing::Test {
protected:
    eng::Engine engine{engtest::fixtureOptions()};
    eng::LogCapture log;
};

TEST_F(SceneTest, LoadsObjectsFieldsAndReferences) {
    ASSERT_TRUE(engine.loadSceneNow("First"));
    EXPECT_EQ(engine.activeSceneName(), "First");
    eng::Object* board = engine.findObject("Board");
    ASSERT_NE(board, nullptr);
    EXPECT_NEAR(board->transform().position().x, 1, 1e-6);
    EXPECT_NEAR(board->transform().eulerAngles().z, 90, 1e-3);

    auto* linker = board->getComponent<Linker>();
    ASSERT_NE(linker, nullptr);
    // Looking an object up by path from its parent also reaches inactive ones, which the next
    // checks rely on.
    eng::Object* cell = board->find("Cell");
    EXPECT_EQ(linker->target.get(), cell);
    EXPECT_FALSE(cell->activeSelf());
    EXPECT_FALSE(cell->getComponent<Recorder>()->enabled());
    EXPECT_EQ(linker->recorder.get(), engine.findObject("A")->getComponent<Recorder>());
    ASSERT_EQ(linker->list.size(), 3u);
    EXPECT_EQ(linker->list[1].get(), engine.findObject("Keeper"));
    // An empty reference inside a list keeps its slot, so the list still has three elements.
    EXPECT_FALSE(linker->list[2]);
    EXPECT_EQ(linker->count, 3);
    EXPECT_FLOAT_EQ(linker->speed, 1.5f);
    EXPECT_EQ(linker->offset, (eng::Vec2{1, 2}));
    // Colour channels are stored as fractions of one: a byte of 128 becomes 128 / 255, about
    // 0.502.
    EXPECT_NEAR(linker->tint.g, 128 / 255.0, 1e-6);
    EXPECT_NEAR(linker->tint.a, 128 / 255.0, 1e-6);
    EXPECT_EQ(linker->mode, engtest::Mode::FAST);
    ASSERT_EQ(linker->entries.size(), 2u);
    EXPECT_EQ(linker->entries[1].name, "second");
    EXPECT_EQ(linker->entries[1].value, 2);
    ASSERT_TRUE(linker->prefab);
    // Looks at every level, so a load that works but warns fails here too.
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(SceneTest, WakesTheSceneInFileOrderAndStartsItOnTheNextFrame) {
    ASSERT_TRUE(engine.loadSceneNow("First"));
    // The labels already read "A" and "K" rather than the default "R", so fields from the file are
    // set before awake runs. With addComponent in code it is the other way round.
    EXPECT_THAT(journal(), ElementsAre("A.awake", "A.onEnable", "K.awake", "K.onEnable"))
        << "the inactive cell and the template stay asleep";
    journal().clear();
    engine.step(0.02f);
    // Every start comes before the first update, so an update can count on the other objects of
    // its scene having started.
    EXPECT_THAT(journal(), ElementsAre("A.start", "K.start", "A.update", "K.update", "A.lateUpdate",
                                       "K.lateUpdate"));
}

TEST_F(SceneTest, TemplatesAreInertAndCopiesPointInsideThemselves) {
    ASSERT_TRUE(engine.loadSceneNow("First"));
    auto* linker = engine.findObject("Board")->getComponent<Linker>();
    eng::Object* ball = linker->prefab.root();
    EXPECT_FALSE(ball->activeInHierarchy());
    EXPECT_EQ(engine.findObject("Ball"), nullptr) << "templates are not scene objects";
    // Clears the waking of the scene itself, so that what follows comes from the copy alone.
    journal().clear();

    eng::Object& copy = engine.instantiate(linker->prefab, {5, 5, 0});
    EXPECT_THAT(journal(), ElementsAre("Ball.awake", "Ball.onEnable"));
    EXPECT_EQ(copy.name(), "Ball");
    EXPECT_NEAR(copy.transform().position().x, 5, 1e-6);
    auto* copyLinker = copy.getComponent<Linker>();
    // A reference that pointed inside the template must point to the matching object inside the
    // copy. Had it been copied as it was, the copy would act on the sleeping template.
    EXPECT_EQ(copyLinker->target.get(), copy.find("Shine"));
    EXPECT_EQ(copyLinker->recorder.get(), copy.getComponent<Recorder>());
    EXPECT_NE(copyLinker->target.get(), ball->find("Shine"));

    // A live object can be copied as well as a template, and its inner references are moved over
    // in the same way.
    eng::Object& second = engine.instantiate(copy, {0, 0, 0});
    EXPECT_EQ(second.getComponent<Linker>()->target.get(), second.find("Shine"));
}

TEST_F(SceneTest, OverridesReachObjectsBelowTheTemplateRootOfOneCopyOnly) {
    ASSERT_TRUE(engine.loadSceneNow("Lamps"));
    EXPECT_TRUE(log.entries().empty());
    eng::Object* plain = engine.findObject("Plain");
    eng::Object* lit = engine.findObject("Lit");
    ASSERT_TRUE(plain && lit);

    // Plain and Lit are copies of one template, in which the root's count is 1. Only Lit overrides
    // it.
    EXPECT_EQ(lit->getComponent<Linker>()->count, 10);
    eng::Object* shade = lit->find("Shade");
    EXPECT_EQ(shade->getComponent<Recorder>()->label, "lit shade");
    EXPECT_FLOAT_EQ(shade->getComponent<Linker>()->speed, 2.5f);
    EXPECT_EQ(shade->getComponent<Linker>()->count, 2) << "only the fields named change";
    auto* bulb = lit->find("Shade/Bulb")->getComponent<Linker>();
    EXPECT_EQ(bulb->count, 30);
    // The override is resolved against the scene, so it can lead out of the copy to the Shade of
    // another one. References that come from the template stay inside their copy.
    EXPECT_EQ(bulb->target.get(), plain->find("Shade")) << "a reference names a scene object";

    // Looks at both the untouched copy and the template itself, since an override that leaked into
    // either would change later copies or existing ones.
    for (const eng::Object* original : {plain, engine.loadTemplate("templates/Lamp.json").root()}) {
        EXPECT_EQ(original->getComponent<Linker>()->count, 1);
        EXPECT_EQ(original->find("Shade")->getComponent<Recorder>()->label, "shade");
        EXPECT_FLOAT_EQ(original->find("Shade")->getComponent<Linker>()->speed, 0.5f);
        EXPECT_EQ(original->find("Shade/Bulb")->getComponent<Linker>()->count, 3);
    }

    ASSERT_EQ(lit->components().size(), 2u);
    EXPECT_EQ(lit->components()[0]->typeInfo()->name, "Linker");
    EXPECT_EQ(lit->components()[1]->typeInfo()->name, "Recorder") << "written ones come after";
    // Two children with Cord at index 1 leave index 0 to Shade, so children are ordered as the
    // components are.
    ASSERT_EQ(lit->childCount(), 2);
    EXPECT_EQ(lit->child(1)->name(), "Cord");
}

TEST_F(SceneTest, ReplacingTheSceneKeepsSurvivorsAndDropsTheRest) {
    ASSERT_TRUE(engine.loadSceneNow("First"));
    engine.step(0.02f);
    // Handles rather than pointers, because whether the objects still exist after the change is
    // the very question.
    eng::Ref<eng::Object> a(engine.findObject("A"));
    eng::Ref<eng::Object> keeper(engine.findObject("Keeper"));
    journal().clear();

    engine.loadScene("Second");
    EXPECT_EQ(engine.activeSceneName(), "First") << "the change waits for the end of the frame";
    engine.step(0.02f);
    EXPECT_EQ(engine.activeSceneName(), "Second");
    EXPECT_FALSE(a);
    EXPECT_TRUE(keeper);
    EXPECT_NE(engine.findObject("B"), nullptr);
    // The old scene gets its full frame first, then A is torn down, and only then do the new
    // objects wake. Keeper's K lines show no second awake, and B and Star1 have no start yet
    // because that belongs to the next frame.
    EXPECT_THAT(journal(), ElementsAre("A.update", "K.update", "A.lateUpdate", "K.lateUpdate",
                                       "A.onDisable", "A.onDestroy", "B.awake", "B.onEnable",
                                       "Star1.awake", "Star1.onEnable"));

    eng::Object* star = engine.findObject("Star1");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->getComponent<Linker>()->count, 7) << "overridden";
    // The scene sets the count of this template copy, but the target still leads to the copy's own
    // Ray.
    EXPECT_EQ(star->getComponent<Linker>()->target.get(), star->find("Ray"));
    EXPECT_NEAR(star->transform().position().x, 3, 1e-6);
}

TEST_F(SceneTest, AsyncLoadIsDoneAFrameLaterWithTheNewSceneActive) {
    ASSERT_TRUE(engine.loadSceneNow("First"));
    std::vector<std::string> seen;
    // The task runs on Keeper because that object survives the change of scene. On an object of
    // First, its component would be destroyed before the task could see the load finish.
    auto& watcher = engine.findObject("Keeper")->addComponent<Recorder>();
    // A coroutine lambda reads its captures from the closure object, so the closure is a named
    // local that outlives the task. The operation is passed by value and lives in the coroutine's
    // own frame.
    auto watch = [&](eng::AsyncOperation op) -> eng::Task {
        while (!op.isDone()) {
            seen.push_back("waiting in " + engine.activeSceneName());
            co_await eng::nextFrame();
        }
        seen.push_back("done in " + engine.activeSceneName());
    };
    eng::AsyncOperation op = engine.loadSceneAsync("Second");
    // The task runs at once up to its first wait, which gives the first "waiting in First" before
    // any step.
    watcher.startTask(watch(op));
    EXPECT_FALSE(op.isDone());
    // The task resumes during this frame and still finds the load unfinished, which gives the
    // second "waiting". The scene changes at the end of the frame, and the task sees that in the
    // step after.
    engine.step(0.02f);
    EXPECT_TRUE(op.isDone());
    EXPECT_TRUE(op.succeeded());
    engine.step(0.02f);
    EXPECT_THAT(seen, ElementsAre("waiting in First", "waiting in First", "done in Second"));
}

// A scene name and the whole error line its load must produce.
struct BrokenScene {
    const char* scene;
    const char* message;
};

class BrokenSceneTest : public SceneTest, public ::testing::WithParamInterface<BrokenScene> {};

// Runs once for each entry of the table below. First is loaded beforehand so that there is a
// current scene to lose.
TEST_P(BrokenSceneTest, FailsWithOneErrorLineAndKeepsTheCurrentScene) {
    ASSERT_TRUE(engine.loadSceneNow("First"));
    engine.step(0.02f);
    // Leaves only the lines of the failing load to be counted.
    log.clear();
    eng::AsyncOperation op = engine.loadSceneAsync(GetParam().scene);
    engine.step(0.02f);
    EXPECT_TRUE(op.isDone());
    EXPECT_FALSE(op.succeeded());
    EXPECT_EQ(engine.activeSceneName(), "First");
    // Objects of the old scene are still there, so nothing is torn down for a scene that turns out
    // to be unreadable.
    EXPECT_NE(engine.findObject("A"), nullptr);
    // Stops the test unless there is exactly one error, which also protects the index on the next
    // line.
    ASSERT_EQ(log.texts(eng::LogLevel::Error).size(), 1u);
    EXPECT_EQ(log.texts(eng::LogLevel::Error)[0], GetParam().message);
}

// Messages go from the outside in: file, object path, field, then the reason. List positions count
// from zero, so "element 1" is the second call of a button. An override key joins a path and a
// field with a colon, as in "Shade/Bulb:label", and its message differs depending on which half is
// not found. Cases are numbered by position in the test names, so a new one at the end leaves the
// existing names unchanged.
INSTANTIATE_TEST_SUITE_P(
    Messages, BrokenSceneTest,
    ::testing::Values(
        BrokenScene{"Nowhere",
                    "Scene \"Nowhere\" cannot be loaded: there is no file scenes/Nowhere.json"},
        BrokenScene{
            "UnknownType",
            "Scene file \"scenes/UnknownType.json\", object \"Game/Pad\": unknown component "
            "type \"Wobbler\""},
        BrokenScene{
            "MissingRef",
            "Scene file \"scenes/MissingRef.json\", object \"Game\", field \"Linker.target\": "
            "missing reference \"Pad/Key9\""},
        BrokenScene{"WrongFieldType",
                    "Scene file \"scenes/WrongFieldType.json\", object \"Game\", field "
                    "\"Linker.count\": expected an integer, found a string"},
        BrokenScene{"UnknownField",
                    "Scene file \"scenes/UnknownField.json\", object \"Game\", field "
                    "\"Linker.cuont\": no such field"},
        BrokenScene{
            "BadEnum",
            "Scene file \"scenes/BadEnum.json\", object \"Game\", field \"Linker.entries\": "
            "element 0: value: expected an integer, found a number"},
        BrokenScene{
            "MissingTemplate",
            "Scene file \"scenes/MissingTemplate.json\", object \"Star\", field \"template\": "
            "there is no template file templates/Nope.json"},
        BrokenScene{
            "TemplateIsAFolder",
            "Scene file \"scenes/TemplateIsAFolder.json\", object \"Star\", field \"template\": "
            "there is no template file templates/"},
        BrokenScene{"CallMissingTarget",
                    "Scene file \"scenes/CallMissingTarget.json\", object \"Game\", field "
                    "\"Button.onClick\": missing reference \"Nowhere\""},
        BrokenScene{"CallUnknownType",
                    "Scene file \"scenes/CallUnknownType.json\", object \"Game\", field "
                    "\"Button.onClick\": element 0: unknown component type \"Wobbler\""},
        BrokenScene{"CallUnknownMethod",
                    "Scene file \"scenes/CallUnknownMethod.json\", object \"Game\", field "
                    "\"Button.onClick\": element 0: Recorder has no method \"Pong\""},
        BrokenScene{"CallWrongArgument",
                    "Scene file \"scenes/CallWrongArgument.json\", object \"Game\", field "
                    "\"Button.onClick\": element 1: Recorder.Ping takes no argument and was "
                    "given a string"},
        BrokenScene{"CallTargetLacksType",
                    "Scene file \"scenes/CallTargetLacksType.json\", object \"Game\", field "
                    "\"Button.onClick\": object 'Game' has no Recorder"},
        BrokenScene{"CallMissingArgument",
                    "Scene file \"scenes/CallMissingArgument.json\", object \"Game\", field "
                    "\"ObjectTween.onComplete\": element 0: CallTaker.TakeString takes a "
                    "string and was given no argument"},
        BrokenScene{"OverrideNoChild",
                    "Scene file \"scenes/OverrideNoChild.json\", object \"Lamp\", field "
                    "\"overrides.Shade/Wick:count\": the template has no object \"Shade/Wick\""},
        BrokenScene{"OverrideNoField",
                    "Scene file \"scenes/OverrideNoField.json\", object \"Lamp\", field "
                    "\"overrides.Shade/Bulb:label\": no component of \"Shade/Bulb\" has this "
                    "field"}));

// Kept out of the table because that compares whole lines, while here only the beginning is fixed
// and the detail after "not valid JSON" is left open. It also covers the false result of
// loadSceneNow.
TEST_F(SceneTest, BrokenJsonNamesTheFile) {
    EXPECT_FALSE(engine.loadSceneNow("BrokenJson"));
    ASSERT_EQ(log.texts(eng::LogLevel::Error).size(), 1u);
    EXPECT_THAT(log.texts(eng::LogLevel::Error)[0],
                ::testing::StartsWith("Scene file \"scenes/BrokenJson.json\": not valid JSON"));
}

}  // namespace
