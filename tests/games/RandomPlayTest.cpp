// Random play on the pieces of every level game, through the real input path: a seeded
// hand that, again and again, taps a piece of the game, presses one and holds it, draws
// from one piece to another, rests a few seconds as a child who stops for a while does, or
// copies the move the demonstrating hand would show (so that a maze, which a hand tapping
// at random would take ages to walk, is walked too). However it plays, the game comes to
// its end, won or lost, within a bounded stretch of game time: wherever random taps leave a
// level, a right move is shown or the level starts again, and nothing waits for ever for a
// win that cannot come.

#include <gtest/gtest.h>

#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/pointer_listener.h"
#include "src/interface/RightMove.h"
#include "tests/games/support/GameFixture.h"

namespace {

using Outcome = tavro_test::GameFixture::Outcome;

// Game time the hand may play for: some ten minutes of a child's play.
constexpr double MOST_SECONDS = 600;

bool listens(const eng::Object& object) {
    for (eng::Component* c : object.components())
        if (dynamic_cast<eng::PointerListener2D*>(c)) return true;
    return false;
}

bool inFrame(const eng::Object& object) {
    for (const eng::Object* o = &object; o; o = o->parent())
        if (o->name() == "GameFrame") return true;
    return false;
}

class RandomPlayTest : public tavro_test::GameFixture,
                       public ::testing::WithParamInterface<std::string> {
protected:
    RandomPlayTest() : GameFixture(GetParam()) {}

    // The game's pieces as they stand: every collider the hand can reach but the frame's
    // (the close button would leave the game, the title only speaks). `listening` keeps
    // those that hear the pointer.
    std::vector<eng::Object*> pieces(bool listening) {
        std::vector<eng::Object*> out;
        for (eng::Collider2D* collider : engine().findObjectsOfType<eng::Collider2D>()) {
            eng::Object& o = collider->object();
            if (!o.activeInHierarchy() || !collider->enabled() || o.isDestroying() || inFrame(o))
                continue;
            if (!listening || listens(o)) out.push_back(&o);
        }
        return out;
    }
};

TEST_P(RandomPlayTest, PlayedAtRandomTheGameComesToItsEnd) {
    std::mt19937 random(20240611);
    auto pick = [&](const std::vector<eng::Object*>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    auto chance = [&](float from, float to) {
        return std::uniform_real_distribution<float>(from, to)(random);
    };
    const double start = engine().time().now(), end = start + MOST_SECONDS;
    int actions = 0;
    while (outcome() == Outcome::Playing && engine().time().now() < end) {
        const std::vector<eng::Object*> listening = pieces(true);
        const std::vector<eng::Object*> all = pieces(false);
        if (all.empty()) {
            run(0.5f);
            continue;
        }
        const float action = chance(0, 1);
        TavroUtils::Interface::RightMove shown;
        if (action < 0.35f) script().nextRightMove(shown);
        if (!shown.empty()) {
            hand().play(shown);
        } else if (action < 0.7f && !listening.empty()) {
            tap(*pick(listening));
        } else if (action < 0.8f) {
            const eng::Object& held = *pick(all);
            hand().down(tavro_test::GameHand::pointOf(held));
            run(chance(0.2f, 1.5f));
            hand().up(tavro_test::GameHand::pointOf(held));
        } else if (action < 0.93f) {
            const eng::Object& from = *pick(listening.empty() ? all : listening);
            const eng::Object& to = *pick(all);
            hand().drag(tavro_test::GameHand::pointOf(from), tavro_test::GameHand::pointOf(to),
                        std::uniform_int_distribution<int>(6, 30)(random));
        } else {
            run(chance(4.5f, 6));
        }
        ++actions;
        run(chance(0.1f, 1.0f));
    }
    std::cout << GetParam() << ": " << actions << " actions in " << engine().time().now() - start
              << " s of game time, "
              << (outcome() == Outcome::Won    ? "won"
                  : outcome() == Outcome::Lost ? "lost"
                                               : "still playing")
              << "\n";
    EXPECT_NE(outcome(), Outcome::Playing)
        << GetParam() << " still waits after " << actions << " random actions";
}

INSTANTIATE_TEST_SUITE_P(LevelGames, RandomPlayTest,
                         ::testing::Values("cap6game1", "cap6game2", "cap6game3", "cap6game5",
                                           "cap6game6", "cap6game7"),
                         [](const auto& info) { return info.param; });

}  // namespace
