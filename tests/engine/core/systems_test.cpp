// Systems made while the frame runs: a hook that makes a system (a copy woken by a tap
// makes the first animator) leaves the frame's walk over the systems intact, and the new
// system takes part from the next phase on.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/system.h"

namespace {

struct Calls {
    std::vector<std::string> seen;
};

class Late : public eng::System {
public:
    Late(Calls& calls, std::string name) : calls_(calls), name_(std::move(name)) {}
    void input(eng::Engine&) override { calls_.seen.push_back(name_ + " input"); }
    void tweens(eng::Engine&) override { calls_.seen.push_back(name_ + " tweens"); }

private:
    Calls& calls_;
    std::string name_;
};

// Makes many systems in its first input hook, enough to move the engine's list of systems.
class Maker : public eng::System {
public:
    explicit Maker(Calls& calls) : calls_(calls) {}
    void input(eng::Engine& engine) override {
        calls_.seen.push_back("maker input");
        if (made_) return;
        made_ = true;
        for (int i = 0; i < 64; ++i) engine.addSystem(std::make_unique<Late>(calls_, "late"));
    }

private:
    Calls& calls_;
    bool made_ = false;
};

TEST(SystemsTest, ASystemMadeDuringAPhaseJoinsFromTheNextPhase) {
    eng::Engine engine;
    Calls calls;
    engine.addSystem(std::make_unique<Maker>(calls));
    // A system after the maker: the walk goes on past the point where the list grew.
    engine.addSystem(std::make_unique<Late>(calls, "next"));
    engine.step(0.02f);
    ASSERT_GE(calls.seen.size(), 3u);
    EXPECT_EQ(calls.seen[0], "maker input");
    EXPECT_EQ(calls.seen[1], "next input");
    EXPECT_EQ(calls.seen[2], "next tweens") << "the new ones not in the input phase that made them";
    EXPECT_EQ(calls.seen[3], "late tweens");
    EXPECT_EQ(std::count(calls.seen.begin(), calls.seen.end(), "late input"), 0);
    EXPECT_EQ(std::count(calls.seen.begin(), calls.seen.end(), "late tweens"), 64);

    calls.seen.clear();
    engine.step(0.02f);
    EXPECT_EQ(std::count(calls.seen.begin(), calls.seen.end(), "late input"), 64);
}

}  // namespace
