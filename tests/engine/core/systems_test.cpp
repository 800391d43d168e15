// Systems in the frame loop: one made while the systems are being walked (as the tween
// system is, on a game's first tween from a tap) joins the walk without breaking it.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/system.h"

namespace {

struct Counter : eng::System {
    int inputs = 0, tweenPhases = 0;
    void input(eng::Engine&) override { ++inputs; }
    void tweens(eng::Engine&) override { ++tweenPhases; }
};

// Makes `count` counters at its first input, enough to move the list of systems.
struct Maker : eng::System {
    explicit Maker(int count) : count(count) {}
    int count;
    std::vector<Counter*> made;
    void input(eng::Engine& engine) override {
        if (!made.empty()) return;
        for (int i = 0; i < count; ++i)
            made.push_back(&engine.addSystem(std::make_unique<Counter>()));
    }
};

TEST(SystemsTest, ASystemMadeDuringAPhaseTakesPartInTheRestOfTheFrame) {
    eng::Engine engine;
    Maker& maker = engine.addSystem(std::make_unique<Maker>(16));
    engine.step(0.02f);
    ASSERT_EQ(maker.made.size(), 16u);
    for (const Counter* c : maker.made) {
        EXPECT_EQ(c->inputs, 1) << "called in the walk that made it";
        EXPECT_EQ(c->tweenPhases, 1);
    }
    engine.step(0.02f);
    for (const Counter* c : maker.made) EXPECT_EQ(c->tweenPhases, 2);
}

}  // namespace
