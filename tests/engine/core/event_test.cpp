/*
 * Checks who an Event calls, and in what order, as listeners are added, removed, cleared or
 * destroyed. The listeners append to one shared vector, each changing the value in its own way, so
 * the vector's contents show both which ones ran and their order. Listeners run in the order they
 * were added.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/event.h"

using ::testing::ElementsAre;

namespace {

struct Listener : eng::Component {
    std::vector<int>* seen = nullptr;
    int offset = 0;
    void onValue(int v) { seen->push_back(v + offset); }
    void other(int v) { seen->push_back(-v); }
};

class EventTest : public ::testing::Test {
protected:
    eng::Engine engine;
    eng::Event<void(int)> changed;
    std::vector<int> seen;
    Listener& make(int offset) {
        auto& l = engine.createObject("L").addComponent<Listener>();
        l.seen = &seen;
        l.offset = offset;
        return l;
    }
};

TEST_F(EventTest, MemberListenersAreRemovedTheWayTheyWereAdded) {
    Listener& a = make(100);
    Listener& b = make(200);
    changed.add(&a, &Listener::onValue);
    changed.add(&a, &Listener::other);
    changed.add(&b, &Listener::onValue);
    changed.raise(1);
    // Object and method must both match, so a's other() and b's onValue() stay. The first raise
    // gives 101, -1, 201 and the second only -2, 202.
    changed.remove(&a, &Listener::onValue);
    changed.raise(2);
    EXPECT_THAT(seen, ElementsAre(101, -1, 201, -2, 202));
    EXPECT_EQ(changed.listenerCount(), 2);
}

TEST_F(EventTest, LambdaListenersAreRemovedByToken) {
    // A lambda has no object and method to be found by again, so the returned token is the only
    // way to remove it singly.
    auto t = changed.add([&](int v) { seen.push_back(v); });
    changed.raise(1);
    changed.remove(t);
    changed.raise(2);
    EXPECT_THAT(seen, ElementsAre(1));
    EXPECT_FALSE(changed.hasListeners());
}

TEST_F(EventTest, ClearingAndRemovingByTokenAmongSeveralListeners) {
    changed.add([&](int v) { seen.push_back(v + 1); });
    auto middle = changed.add([&](int v) { seen.push_back(v + 2); });
    changed.add([&](int v) { seen.push_back(v + 3); });
    changed.remove(middle);
    changed.raise(10);
    EXPECT_THAT(seen, ElementsAre(11, 13));
    // Clearing drops the listeners but leaves the event usable, as the add and raise below show.
    changed.clear();
    changed.raise(20);
    EXPECT_THAT(seen, ElementsAre(11, 13));
    EXPECT_EQ(changed.listenerCount(), 0);
    changed.add([&](int v) { seen.push_back(v); });
    changed.raise(30);
    EXPECT_THAT(seen, ElementsAre(11, 13, 30));
}

TEST_F(EventTest, ChangesWhileRaisingTakeEffectSafely) {
    // Declared first because the lambda below captures it by reference; it gets its real token
    // only once the second listener is added.
    eng::Event<void(int)>::Token second = 0;
    changed.add([&](int v) {
        seen.push_back(v);
        changed.remove(second);                               // not called in this raise
        changed.add([&](int w) { seen.push_back(w * 10); });  // called from the next raise
    });
    second = changed.add([&](int v) { seen.push_back(v + 1000); });
    changed.raise(1);
    EXPECT_THAT(seen, ElementsAre(1));
    seen.clear();
    // Gives 2 and then 20 from the listener added during the first raise. This raise adds one
    // more, which stays silent until the next.
    changed.raise(2);
    EXPECT_THAT(seen, ElementsAre(2, 20));
}

TEST_F(EventTest, ListenersOfADestroyedComponentAreDropped) {
    Listener& a = make(0);
    changed.add(&a, &Listener::onValue);
    // This form ties a lambda to a component. If either listener outlived its component, raise(5)
    // would record 5 or 10.
    changed.add(a, [&](int v) { seen.push_back(v * 2); });
    engine.destroy(a.object());
    engine.step(0.02f);
    changed.raise(5);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(changed.hasListeners());
}

}  // namespace
