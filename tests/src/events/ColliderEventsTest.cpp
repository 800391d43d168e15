// Collider contacts re-raised as events, and the on-demand event.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "src/events/ArbitraryEvent.h"
#include "src/events/ColliderEventSystem.h"

using TavroUtils::Events::ArbitraryEvent;
using TavroUtils::Events::ColliderEventSystem;
using ::testing::ElementsAre;

namespace {

// Contacts come from the physics run inside engine.step(), so a test builds the scene, attaches
// its listeners and only then steps frames. The order of the entries in `heard` is the order in
// which the events were raised.
class ColliderEventsTest : public ::testing::Test {
protected:
    eng::Engine engine{eng::EngineOptions{.contentRoot = {}, .randomSeed = 1}};
    std::vector<std::string> heard;

    // A ground box without a body and a falling box above it.
    eng::Object& scene(bool groundIsTrigger) {
        eng::Object& ground = engine.createObject("Ground");
        auto& box = ground.addComponent<eng::BoxCollider2D>();
        box.setSize({10, 1});
        box.setTrigger(groundIsTrigger);
        eng::Object& faller = engine.createObject("Faller");
        faller.transform().setPosition({0, 2});
        faller.addComponent<eng::Rigidbody2D>();
        faller.addComponent<eng::BoxCollider2D>();
        return ground;
    }
    // Listens to all four events, so one that should stay silent appears in `heard` and breaks the
    // exact comparison.
    void listen(ColliderEventSystem& events) {
        // `note` is gone when listen() returns, but each handler it made holds its own copies of
        // `this` and of the name pointer, which refers to a string literal.
        auto note = [this](const char* name) {
            return [this, name](ColliderEventSystem& sender, eng::Collider2D& other) {
                heard.push_back(sender.object().name() + " " + name + " " + other.object().name());
            };
        };
        events.TriggerEntered.add(note("TriggerEntered"));
        events.TriggerExited.add(note("TriggerExited"));
        events.ColliderEntered.add(note("ColliderEntered"));
        events.ColliderExited.add(note("ColliderExited"));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(0.02f);
    }
};

TEST_F(ColliderEventsTest, ATriggerContactRaisesOnlyTheTriggerEvents) {
    listen(scene(true).getOrAddComponent<ColliderEventSystem>());
    // 80 frames of 0.02 make 1.6 seconds, enough to enter the trigger and leave it on the other
    // side.
    frames(80);  // falls into the trigger and out of it
    EXPECT_THAT(heard, ElementsAre("Ground TriggerEntered Faller", "Ground TriggerExited Faller"));
}

TEST_F(ColliderEventsTest, ASolidContactRaisesOnlyTheColliderEvents) {
    eng::Object& ground = scene(false);
    listen(ground.getOrAddComponent<ColliderEventSystem>());
    frames(60);
    // The faller goes on resting on the ground, yet there is a single entry: the event marks the
    // start of a contact, not each frame of it.
    EXPECT_THAT(heard, ElementsAre("Ground ColliderEntered Faller"));

    engine.findObject("Faller")->transform().setPosition({0, 10});
    // One step after the move is enough for the physics to notice that the contact has ended.
    frames(1);
    EXPECT_THAT(heard,
                ElementsAre("Ground ColliderEntered Faller", "Ground ColliderExited Faller"));
}

TEST_F(ColliderEventsTest, TheArgumentIsTheOtherObjectsCollider) {
    eng::Object& ground = scene(false);
    // Listens on the falling side this time, so the sender is the faller's component and the
    // argument must be the very collider of the ground.
    auto& events = engine.findObject("Faller")->getOrAddComponent<ColliderEventSystem>();
    eng::Collider2D* seen = nullptr;
    ColliderEventSystem* sender = nullptr;
    events.ColliderEntered.add([&](ColliderEventSystem& s, eng::Collider2D& other) {
        sender = &s;
        seen = &other;
    });
    frames(60);
    EXPECT_EQ(seen, ground.getComponent<eng::BoxCollider2D>());
    EXPECT_EQ(sender, &events);
}

TEST_F(ColliderEventsTest, ArbitraryEventRaisesDoneWithItsObjectWhenCalledByName) {
    eng::Object& o = engine.createObject("Door");
    auto& done = o.addComponent<ArbitraryEvent>();
    std::vector<eng::Object*> raised;
    // The token is kept because remove() needs it to find this handler.
    auto token = done.Done.add([&](eng::Object& sender) { raised.push_back(&sender); });

    done.dispatchEvent();
    // As an animation step or a delayed call does: by its registered name.
    done.invoke("dispatchEvent", 0);
    // The call by name is given a frame to run in; the direct one and this one each add an entry.
    frames(1);
    EXPECT_THAT(raised, ElementsAre(&o, &o));

    done.Done.remove(token);
    done.dispatchEvent();
    // Still 2: with the handler removed, the third dispatch reaches nobody.
    EXPECT_EQ(raised.size(), 2u);
}

}  // namespace
