/*
 * Drives the controls that move a reader out of a game or on through the book: the close button
 * and Escape, the difficulty choice, and the outro's buttons. Each test puts the shared playlist
 * at a known entry, sends a click or a key, then looks at the new index and at the navigation
 * requests the fixture has recorded. The chapters and the navigator are reached through statics,
 * so a test sets the position it needs before it acts.
 */
#include <gmock/gmock.h>

#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/platform/event_pump.h"
#include "interface_test_support.h"
#include "src/events/MouseEventSystem.h"
#include "src/interface/DificultySelector.h"
#include "src/interface/GameCloseButton.h"
#include "src/interface/GameControl.h"
#include "src/interface/InterfacePlayList/ActionList.h"
#include "src/interface/Navigation/Navigator.h"

using namespace TavroUtils::Interface;
using InterfacePlayList::ActionList;
using TavroUtils::Events::MouseEventSystem;
using TavroUtils::Events::MouseEventType;
using ::testing::ElementsAre;

namespace {

class LifecycleTest : public InterfaceTesting::FlowTest {
protected:
    // Loads the scene first and subscribes afterwards, then empties the log, so that tests see
    // only what they cause themselves.
    void SetUp() override {
        ASSERT_TRUE(engine.loadSceneNow("Book"));
        Events::NavigationEventSystem::getInstance().NavigationStartEvent.add(
            [this](std::shared_ptr<Events::NavigationEventParams> p) {
                // A request is kept as the target type's number, a colon and the target: type 0
                // with an empty target reads "0:".
                requests.push_back(std::to_string(static_cast<int>(p->targetType)) + ":" +
                                   p->navigationTarget);
            });
        log.clear();
    }
    // Adds a collider but no MouseEventSystem. click() dereferences that component unchecked, so
    // it must be on the object by the time of the click.
    eng::Object& clickable(const std::string& name) {
        eng::Object& o = engine.createObject(name);
        o.addComponent<eng::BoxCollider2D>();
        return o;
    }
    void click(eng::Object& o) {
        o.getComponent<MouseEventSystem>()->dispatchMouse(MouseEventType::CLICK);
    }
    std::vector<std::string> requests;
};

TEST_F(LifecycleTest, TheCloseButtonStepsBackOverNoneEntriesAndLeavesOnce) {
    eng::Object& close = clickable("Close");
    close.addComponent<GameCloseButton>();
    engine.step(0.02f);
    ActionList::currentChapterIndex = 1;
    // Stepping back from 3 passes the NONE entry at 2 and stops at 1.
    ActionList::chapters[1]->currentIndex = 3;  // the JUMPER after a NONE and a NON_VISUAL movie
    click(close);
    EXPECT_EQ(ActionList::chapters[1]->currentIndex, 1) << "back over the NONE entry";
    EXPECT_THAT(requests, ElementsAre("0:"));
    click(close);
    EXPECT_EQ(requests.size(), 1u) << "only the first press leaves";
}

TEST_F(LifecycleTest, EscapeLeavesTooButNotWhileALoadIsUnderWay) {
    eng::Object& close = clickable("Close");
    close.addComponent<GameCloseButton>();
    Navigation::Navigator::getInstance()
        .setLoadingScreenTemplate<InterfaceTesting::FakeLoadingScreen>(
            engine.loadTemplate("templates/FakeLoading.json"));
    // Only starts the load; it is still under way when Escape is pressed below, which is the state
    // this test needs.
    Navigation::Navigator::getInstance().LoadLevel("cap1game1");
    ActionList::currentChapterIndex = 0;
    ActionList::chapters[0]->currentIndex = 2;
    eng::Input::of(engine);
    auto& pump = *engine.system<eng::EventPump>();
    pump.inject(eng::InputEvent::keyDown(static_cast<int>(eng::KeyCode::Escape)));
    engine.step(0.02f);
    EXPECT_TRUE(requests.empty()) << "ignored while loading";
    EXPECT_EQ(ActionList::chapters[0]->currentIndex, 2);
    // Lets the key go, so that the later keyDown is a new press and not a key still held.
    pump.inject(eng::InputEvent::keyUp(static_cast<int>(eng::KeyCode::Escape)));
    // At most 50 steps of 0.02 s, so a load that never ends fails the scene check below and does
    // not hang the test.
    for (int i = 0; i < 50 && Navigation::Navigator::getInstance().isLoading(); ++i)
        engine.step(0.02f);
    ASSERT_EQ(engine.activeSceneName(), "cap1game1");

    // The game scene's own close button, once the load is over.
    Events::NavigationEventSystem::getInstance().NavigationStartEvent.add(
        [this](std::shared_ptr<Events::NavigationEventParams> p) {
            requests.push_back(std::to_string(static_cast<int>(p->targetType)) + ":" +
                               p->navigationTarget);
        });
    clickable("Close").addComponent<GameCloseButton>();
    engine.step(0.02f);
    pump.inject(eng::InputEvent::keyDown(static_cast<int>(eng::KeyCode::Escape)));
    engine.step(0.02f);
    // A single entry also shows that the listener from SetUp is no longer heard after the scene
    // change; were both alive, the request would be listed twice.
    EXPECT_THAT(requests, ElementsAre("0:"));
    EXPECT_EQ(ActionList::chapters[0]->currentIndex, 1);
}

TEST_F(LifecycleTest, TheFirstDifficultyChoiceCountsAndGoesOnWithThePlaylist) {
    eng::Object& medie = clickable("Medie");
    eng::Object& mare = clickable("Mare");
    auto& selector = engine.createObject("Selector").addComponent<DificultySelector>();
    // Both buttons are assigned before the first step, so the selector has them when it starts to
    // run.
    selector.medieButton = &medie;
    selector.mareButton = &mare;
    engine.step(0.02f);
    ActionList::currentChapterIndex = 1;
    ActionList::chapters[1]->currentIndex = 0;
    click(mare);
    // The second choice must change nothing: the level stays 1, from the first click, and the
    // index moves from 0 to 1 and not to 2.
    click(medie);
    EXPECT_EQ(DificultyLevel::SelectedDifficulty, 1);
    EXPECT_EQ(ActionList::chapters[1]->currentIndex, 1);
    EXPECT_THAT(requests, ElementsAre("3:"))
        << "the entry after the difficulty entry, processed once";
}

TEST_F(LifecycleTest, TheOutroControlContinuesToTheChapterScreenOrRestarts) {
    eng::Object& cont = clickable("Continue");
    eng::Object& restart = clickable("Restart");
    eng::Object& holder = engine.createObject("Control");
    // Kept inactive until both buttons are assigned. No engine step follows, so the control has to
    // hook up its buttons during setActive(true).
    holder.setActive(false);
    auto& control = holder.addComponent<GameControl>();
    control.continueButton = &cont;
    control.restartButton = &restart;
    holder.setActive(true);
    auto& navigator = Navigation::Navigator::getInstance();
    // Starts from a MOVIE target so that finding CAPITOL after the click proves the control
    // replaced it.
    navigator.currentNavParam = std::make_shared<Events::NavigationEventParams>(
        Events::NavigationEventParams::EventType::COMPLETE,
        Events::NavigationEventParams::NavigationTargetType::MOVIE, "");
    click(cont);
    EXPECT_EQ(navigator.currentNavParam->targetType,
              Events::NavigationEventParams::NavigationTargetType::CAPITOL);
    // No frame is stepped after the click, so the log line stands as evidence of the load and not
    // the active scene.
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "Loading:Interface_Capitol"));
    click(restart);
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "Loading:cap0game0"));
}

}  // namespace
