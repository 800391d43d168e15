// Cube popper (cap6game5), played through the real input path: taps on blocks and on the
// replay button, the cube left to the physics. Every order in which each level's blocks can
// be popped is played with the game itself, each pop waited out until the cube rests or
// the level is decided: none may leave the level waiting for a win that cannot come (a
// cube at rest on neither the finish nor the ground with no block left to help it there,
// or a cube that never comes to rest).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "games/CubePoperLevelManager/CubePoperLevelManager.h"
#include "src/gameutil/StateSpace.h"
#include "tests/games/play/cap6game5.h"
#include "tests/games/support/GameFixture.h"

namespace {

using Games::cap6game5::CubePoper;
using Games::cap6game5::CubePoperLevelManager;
using TavroUtils::Interface::Verdict;
using Outcome = tavro_test::GameFixture::Outcome;

// Counts the object itself and all its descendants: a leaf gives 1, a parent of two leaves gives
// 3.
int countObjects(const eng::Object& o) {
    int n = 1;
    for (const eng::Object* c : o.children()) n += countObjects(*c);
    return n;
}

class CubePoperTest : public tavro_test::GameFixture {
protected:
    CubePoperTest() : GameFixture("cap6game5") {}

    CubePoperLevelManager& manager() { return game<CubePoperLevelManager>(); }
    // A replay replaces the current level, so this reference must not be kept across one. Tests
    // that need the earlier level hold an eng::Ref, which turns false when that level is gone.
    CubePoper& level() { return *manager().currentLevel; }

    void playLevel(int index) {
        manager().currentLevelIndex = index;
        tap("ReplayButton");
        run(0.5f);
    }
    // The level from its start, whatever the last play left: a level being decided is
    // waited out (the replay button waits for it too), a game won is opened again.
    void playAfresh(int index) {
        ASSERT_TRUE(hand().runUntil(
            [&] {
                return outcome() != Outcome::Playing ||
                       (manager().currentLevel && manager().currentLevel->canClick);
            },
            10));
        if (outcome() != Outcome::Playing) {
            ASSERT_NO_FATAL_FAILURE(openGame());
        }
        playLevel(index);
    }
    // Pops the blocks in order, each waited out until the cube is at rest or the level is
    // decided; then waits until it is decided, for at most `seconds`.
    void pop(const std::vector<std::string>& blocks, float seconds = 6) {
        const eng::Ref<CubePoper> playing = &level();
        for (const std::string& name : blocks) {
            ASSERT_TRUE(playing && playing->canClick) << "decided before " << name;
            eng::Object* block = playing->object().find(name);
            ASSERT_TRUE(block) << name;
            tap(*block);
            run(0.2f);
            hand().runUntil([&] { return !playing->canClick || playing->mainCubeBody->isAsleep(); },
                            6);
        }
        hand().runUntil([&] { return !playing || !playing->canClick; }, seconds);
    }
    int sceneObjects() {
        int n = 0;
        for (eng::Object* root : engine().rootObjects()) n += countObjects(*root);
        return n;
    }
};

TEST_F(CubePoperTest, EveryLevelHoldsACubeOfFiveFacesAtRestOnItsBlocks) {
    const auto& levels = manager().levels;
    ASSERT_GE(levels.size(), 4u);
    // Every level needs its own list of winning taps, or the test that plays them would leave some
    // out.
    ASSERT_EQ(tavro_test::cap6game5::winningTaps().size(), levels.size());
    for (std::size_t n = 0; n < levels.size(); ++n) {
        SCOPED_TRACE("level " + std::to_string(n + 1));
        // These are the originals the manager keeps; level() below is the copy put into play.
        const CubePoper& l = *levels[n];
        ASSERT_TRUE(l.mainCube && l.mainCubeBody && l.finishCubeCollider && l.bgCollider);
        EXPECT_EQ(l.mainCube->object().childCount(), 5) << "waiting, two sad, two happy";
        EXPECT_EQ(l.mainCubeBody->bodyType(), eng::RigidbodyType2D::Dynamic);
        ASSERT_FALSE(l.cubesToClick.empty());
        for (const auto& block : l.cubesToClick) {
            const auto* box = block->getComponent<eng::BoxCollider2D>();
            ASSERT_TRUE(box) << block->name();
            // The smaller side is the one that limits a finger, so both must reach the minimum.
            EXPECT_GE(std::min(box->size().x, box->size().y), 1.7f) << "a tap target of 2 cm";
        }
        // Shown, it waits for the first tap: the cube rests on its blocks, on neither the
        // finish nor the ground.
        playLevel(static_cast<int>(n));
        // With the half second in playLevel the cube has had two seconds to settle.
        run(1.5f);
        EXPECT_TRUE(level().mainCubeBody->isAsleep());
        EXPECT_TRUE(level().canClick);
        EXPECT_EQ(level().mainCube->CurrentChildIndex(), 0u);
    }
}

// A play of a level as the walk names it: the blocks popped so far, in order, three bits
// each (the block's index + 1), the first pop lowest. Two more name the level decided.
using Pops = std::uint32_t;
constexpr Pops WON = 1u << 30, RESTLESS = 1u << 29;
constexpr int MOST_POPS = 9;

std::vector<int> blocksOf(Pops pops) {
    std::vector<int> out;
    for (; pops; pops >>= 3) out.push_back(static_cast<int>(pops & 7u) - 1);
    return out;
}

TEST_F(CubePoperTest, EveryOrderOfPopsLeavesEachLevelWinnable) {
    for (int index = 0; index < static_cast<int>(manager().levels.size()); ++index) {
        SCOPED_TRACE("level " + std::to_string(index + 1));
        std::vector<std::string> names;
        for (const auto& block : manager().levels[static_cast<std::size_t>(index)]->cubesToClick)
            names.push_back(block->name());
        ASSERT_LE(names.size(), static_cast<std::size_t>(MOST_POPS));
        auto way = [&](Pops pops) {
            std::vector<std::string> taps;
            for (int b : blocksOf(pops)) taps.push_back(names[static_cast<std::size_t>(b)]);
            return taps;
        };
        TavroUtils::GameUtil::StateSpace<Pops> space;
        space.explore(
            0u,
            [&](Pops pops, auto&& add) {
                if (pops == RESTLESS || HasFatalFailure()) return;
                const std::vector<int> popped = blocksOf(pops);
                for (std::size_t b = 0; b < names.size(); ++b) {
                    if (std::find(popped.begin(), popped.end(), static_cast<int>(b)) !=
                        popped.end())
                        continue;
                    const Pops next = pops | static_cast<Pops>(b + 1) << (3 * popped.size());
                    ASSERT_NO_FATAL_FAILURE(playAfresh(index));
                    const eng::Ref<CubePoper> playing = &level();
                    pop(way(next), 0);
                    if (!playing->canClick) {
                        // Decided: won, or on the ground, where the level starts again.
                        add(static_cast<int>(b),
                            playing->mainCube->CurrentChildIndex() >= 3 ? WON : 0u);
                    } else {
                        add(static_cast<int>(b),
                            playing->mainCubeBody->isAsleep() ? next : RESTLESS);
                    }
                }
            },
            [](Pops pops) { return pops == WON; });
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(space.complete());
        ASSERT_TRUE(space.endFound()) << "the level cannot be won at all";
        const std::vector<int> dead = space.deadEnds();
        std::cout << "level " << index + 1 << ": " << space.size() << " plays, " << dead.size()
                  << " cannot be won\n";
        for (int d : dead) {
            const Pops at = space.state(d);
            std::string taps;
            for (int b : space.pathTo(d))
                taps += (taps.empty() ? "" : ", ") + names[static_cast<std::size_t>(b)];
            ADD_FAILURE() << "after " << (taps.empty() ? "the start" : taps)
                          << (at == RESTLESS ? ": the cube never comes to rest"
                                             : ": the cube rests where no block can help it on");
        }
    }
}

TEST_F(CubePoperTest, EachLevelsWinningTapsRestTheCubeOnTheFinishWithinAFewSeconds) {
    const auto& taps = tavro_test::cap6game5::winningTaps();
    for (std::size_t n = 0; n < taps.size(); ++n) {
        SCOPED_TRACE("level " + std::to_string(n + 1));
        playLevel(static_cast<int>(n));
        const double started = engine().time().now();
        pop(taps[n]);
        EXPECT_FALSE(level().canClick) << "decided";
        // Measured in the engine's own time, so the speed of the machine does not matter. A level
        // of two taps may take 2 + 3 x 2 = 8 seconds.
        EXPECT_LT(engine().time().now() - started, 2.0 + 3.0 * static_cast<double>(taps[n].size()));
        // The faces are ordered 0 waiting, 1 and 2 sad, 3 and 4 happy.
        EXPECT_GE(level().mainCube->CurrentChildIndex(), 3u) << "a happy face";
        EXPECT_TRUE(log.contains(eng::LogLevel::Info, "END LEVEL GOOD"));
        const int before = manager().currentLevelIndex;
        // The last level has no successor to move on to, so a decided outcome must also end the
        // wait.
        hand().runUntil(
            [&] { return manager().currentLevelIndex != before || outcome() != Outcome::Playing; },
            3);
        if (n + 1 < taps.size()) {
            EXPECT_EQ(manager().currentLevelIndex, before + 1)
                << "after the effect, the next level";
            // Makes the next level log its own win instead of passing on this one's line. The last
            // level's log is kept for the checks after the loop.
            log.clear();
        }
    }
    EXPECT_EQ(outcome(), Outcome::Won);
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "End game good!"));
    EXPECT_TRUE(requestedOutro().ends_with("g.mp4")) << requestedOutro();
}

TEST_F(CubePoperTest, ACubeAtRestOnTheGroundLooksSadAndThePlayStartsAgainTwoSecondsLater) {
    struct Case {
        int level;
        std::vector<std::string> taps;
    };
    // The levels are indices from 0, so these are the third and fourth, with taps that drop the
    // cube on the ground.
    for (const Case& c : std::vector<Case>{{2, {"BlockB", "BlockA"}},
                                           {3, {"BlockA", "BlockB", "BlockC", "BlockD"}}}) {
        SCOPED_TRACE("level " + std::to_string(c.level + 1));
        playLevel(c.level);
        const eng::Ref<CubePoper> played = &level();
        pop(c.taps);
        ASSERT_FALSE(played->canClick);
        EXPECT_TRUE(log.contains(eng::LogLevel::Info, "GROUND HIT, RESET"));
        const auto face = played->mainCube->CurrentChildIndex();
        EXPECT_TRUE(face == 1 || face == 2) << face;
        tap("ReplayButton");
        // The button is tried early and then 1.5 + 0.6 = 2.1 seconds pass, so the two checks fall
        // on either side of the two-second restart.
        run(1.5f);
        EXPECT_TRUE(played) << "the replay button waits while the cube is sad";
        run(0.6f);
        EXPECT_FALSE(played) << "played again";
        EXPECT_EQ(manager().currentLevelIndex, c.level);
        EXPECT_TRUE(level().canClick);
        // The new copy must have all its blocks back, as many as the original in levels.
        EXPECT_EQ(level().cubesToClick.size(),
                  manager().levels[static_cast<std::size_t>(c.level)]->cubesToClick.size());
        log.clear();
    }
    EXPECT_EQ(outcome(), Outcome::Playing) << "the game cannot be lost";
}

TEST_F(CubePoperTest, TheCubesFaceShakesRedOnTheGroundAndSwellsGreenOnTheFinish) {
    playLevel(2);
    const tavro_test::JudgedLook& sad = watchJudged(Verdict::Wrong);
    pop({"BlockB", "BlockA"});
    ASSERT_TRUE(hand().runUntil([&] { return sad.done(); }, 2));
    EXPECT_TRUE(sad.seen());
    EXPECT_EQ(script().judgement().lastPiece(), level().mainCube->CurrentChild());
    ASSERT_TRUE(hand().runUntil([&] { return level().canClick; }, 3)) << "played again";
    playLevel(0);
    const tavro_test::JudgedLook& happy = watchJudged(Verdict::Right);
    pop(tavro_test::cap6game5::winningTaps()[0]);
    ASSERT_TRUE(hand().runUntil([&] { return happy.done(); }, 2));
    EXPECT_TRUE(happy.seen());
}

TEST_F(CubePoperTest, NothingIsDecidedWhileTheCubeStillMovesEvenOnTheGround) {
    playLevel(2);
    pop({"BlockB"});
    // A plain tap, because pop() would wait until the cube has come to rest and miss the moment of
    // first contact.
    tap(*level().object().find("BlockA"));
    ASSERT_TRUE(
        hand().runUntil([&] { return level().mainCubeBody->isTouching(*level().bgCollider); }, 3));
    EXPECT_FALSE(level().mainCubeBody->isAsleep());
    EXPECT_TRUE(level().canClick) << "touching the ground, not yet at rest";
}

TEST_F(CubePoperTest, ACubeAtRestOnTheFinishAndTheGroundAtOnceWins) {
    // The finish sunk into the ground, level with it: the cube lands on both.
    level().finishCubeCollider->transform().setPosition({0, -4.4f, 0});
    // Played on the level already on show, since playLevel would build a new copy with the finish
    // back in its usual place.
    pop({"BlockA"});
    // Without contact with the ground the win would not show that the finish takes precedence over
    // it.
    ASSERT_TRUE(level().mainCubeBody->isTouching(*level().bgCollider));
    EXPECT_GE(level().mainCube->CurrentChildIndex(), 3u);
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "END LEVEL GOOD"));
}

TEST_F(CubePoperTest, ABlockPopsOnceAndTheReplayWaitsWhileTheWinPlays) {
    int pops = 0;
    // Counts only sounds of type 2, the one a popped block asks for.
    level().DoSound.add([&](int type) { pops += type == 2; });
    eng::Object& block = *level().object().find("BlockA");
    // The point is worked out before the tap, because afterwards the block is gone and its path
    // leads nowhere.
    const eng::Vec2 at = tavro_test::GameHand::pointOf(block.path());
    tap(block);
    hand().down(at);  // the same place again: the block is gone
    hand().up(at);
    frame();
    EXPECT_EQ(pops, 1);
    const eng::Ref<CubePoper> first = &level();
    // BlockA alone wins the first level, so the replay button is tapped while the win is still
    // being shown.
    hand().runUntil([&] { return !first->canClick; }, 5);
    tap("ReplayButton");
    frame();
    EXPECT_TRUE(first) << "the win plays on";
    EXPECT_EQ(manager().currentLevelIndex, 0);
}

TEST_F(CubePoperTest, TenReplaysLeaveNoObjectBehind) {
    playLevel(1);
    run(0.5f);
    // Taken with one level in play and settled, which is the same state the loop has to return to.
    const int objects = sceneObjects();
    for (int replay = 0; replay < 10; ++replay) {
        tap(*level().object().find("BlockC"));  // a pop, and its puff
        // Short enough that the replay may come while the puff is still there, so its removal is
        // tested as well.
        run(0.3f);
        tap("ReplayButton");
        run(0.2f);
    }
    // Lets the last effects run out before the count is compared.
    run(2);
    EXPECT_EQ(sceneObjects(), objects);
    // Exactly one level is in play; earlier copies must have been destroyed, not merely hidden.
    EXPECT_EQ(engine().findObjectsOfType<CubePoper>().size(), 1u);
}

}  // namespace
