// Chameleon grid (cap6game1), played through the real input path: arrow keys and their
// letter stand-ins, taps on tiles, the replay button. Every state each level can reach is
// walked with the game's own rules (CameleonGridBoard): none may leave popcorn that can no
// longer be eaten without a zap.

#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collider2d.h"
#include "games/CameleonGridLevelManager/CameleonGridLevelManager.h"
#include "src/gameutil/StateSpace.h"
#include "tests/games/support/GameFixture.h"

namespace {

using Games::cap6game1::CameleonGrid;
using Games::cap6game1::CameleonGridBoard;
using Games::cap6game1::CameleonGridLevelManager;
using Outcome = tavro_test::GameFixture::Outcome;
using Step = CameleonGrid::Step;
using TavroUtils::GameUtil::GridPoint;
using TavroUtils::Interface::Verdict;
using TavroUtils::Visual::ObjectSequence;

using Space =
    TavroUtils::GameUtil::StateSpace<CameleonGridBoard::State, CameleonGridBoard::StateHash>;

// "right, right, down": the steps of a way from the start.
std::string describe(const std::vector<int>& steps) {
    // Indexed by step number, so the order must match the numbers in the path, and a number
    // outside 0 to 3 would read past the array. For example, {0, 3} gives "down, left", and an
    // empty path gives "the start".
    static const char* const NAMES[] = {"down", "right", "up", "left"};
    std::string out;
    for (int s : steps) out += std::string(out.empty() ? "" : ", ") + NAMES[s];
    return out.empty() ? "the start" : out;
}

// Counts the object itself and everything below it, so an object without children gives 1.
int countObjects(const eng::Object& o) {
    int n = 1;
    for (const eng::Object* c : o.children()) n += countObjects(*c);
    return n;
}

void forEachObject(const eng::Object& o, const std::function<void(const eng::Object&)>& f) {
    f(o);
    for (const eng::Object* c : o.children()) forEachObject(*c, f);
}

// Plays the grid with keys and taps, and reads position, colour and popcorn from the current
// level. That level is a copy which a replay or a zap replaces, so a reference taken from level()
// must not be kept across either.
class CameleonGridTest : public tavro_test::GameFixture {
protected:
    CameleonGridTest() : GameFixture("cap6game1") {}

    CameleonGridLevelManager& manager() { return game<CameleonGridLevelManager>(); }
    CameleonGrid& level() { return *manager().currentLevel; }
    // The x of a GridPoint is the row and y is the column, both counted from 0 at the top left.
    // Moving down therefore raises x.
    GridPoint at() { return {level().cameleonXCoord, level().cameleonYCoord}; }
    // Finds a tile by child position, row first and then column, and not by its name.
    // EveryLevelIsAFullGridOfNamedTilesWithItsItemsInPlace checks that the two agree.
    eng::Object& tile(int row, int col) { return *level().grid->getChild({row, col}); }

    // Plays level `index` (0 first) from its start, through the replay button.
    void playLevel(int index) {
        // Must be set before the tap, because the replay starts whichever level the index names at
        // that moment.
        manager().currentLevelIndex = index;
        tap("ReplayButton");
        frame();
    }
    // Waits 0.4 s, longer than the 0.3 s a step takes, so the chameleon stands still again when
    // this returns and the next key is not swallowed by a step under way.
    void key(int code) {
        hand().key(code);
        run(0.4f);
    }
    // Each step needs an entry here, since at() throws for a missing one.
    static int keyOf(Step s) {
        static const std::map<Step, int> keys = {{Step::Up, SDLK_UP},
                                                 {Step::Down, SDLK_DOWN},
                                                 {Step::Left, SDLK_LEFT},
                                                 {Step::Right, SDLK_RIGHT}};
        return keys.at(s);
    }
    void press(Step s) { key(keyOf(s)); }
    // Adds up every root object with all its descendants, so two counts can show whether anything
    // was left behind.
    int sceneObjects() {
        int n = 0;
        for (eng::Object* root : engine().rootObjects()) n += countObjects(*root);
        return n;
    }
    // Walks the current level to its last popcorn, each step by `walk`.
    void finishLevel(const std::function<void(Step)>& walk) {
        // Holds on to the level being finished, since level() would give the next one as soon as
        // it is shown. The loop ends when this level stops taking input, and the limit of 60 steps
        // keeps a wrong rule from looping forever.
        const eng::Ref<CameleonGrid> playing = &level();
        for (int steps = 0; steps < 60 && playing && playing->canClick; ++steps) {
            // Asks for the next step from the live state each time, so eaten popcorn, paint and
            // switched-off barriers are taken into account.
            const auto s = playing->board().nextStep(playing->state());
            ASSERT_TRUE(s) << "no way on from " << at().ToString();
            walk(*s);
        }
        ASSERT_TRUE(playing);
        EXPECT_EQ(playing->popcornCollected, static_cast<int>(playing->popcorns.size()));
    }
    // Taps the tile next to the chameleon in the wanted direction. From (1, 0), Right taps (1, 1)
    // and Up taps (0, 0).
    void tapStep(Step s) {
        GridPoint to = at();
        to = to + (s == Step::Up     ? GridPoint{-1, 0}
                   : s == Step::Down ? GridPoint{1, 0}
                   : s == Step::Left ? GridPoint{0, -1}
                                     : GridPoint{0, 1});
        tap(tile(to.x, to.y));
        run(0.4f);
    }
    // Level 2 walked into its red barrier without paint: down, down (a popcorn), then right
    // until the zap.
    void walkIntoTheRedBarrier() {
        // From (0, 0) the keys lead through (1, 0), (2, 0) and (2, 1) to (2, 2). The third Right
        // runs against the barrier on (2, 3), so the chameleon stays on (2, 2). This holds only
        // from the start of the level.
        for (Step s : {Step::Down, Step::Down, Step::Right, Step::Right, Step::Right}) press(s);
    }
};

// Searches each level's states with the board's rules alone; the game is needed only for the
// starting board and state. A dead end is a state from which no sequence of moves leads to a win.
TEST_F(CameleonGridTest, FromEveryStateOfEveryLevelAllThePopcornCanStillBeEaten) {
    const int levels = static_cast<int>(manager().levels.size());
    ASSERT_GE(levels, 4);
    for (int index = 0; index < levels; ++index) {
        SCOPED_TRACE("level " + std::to_string(index + 1));
        playLevel(index);
        // A copy of the rules, so the search does not depend on the live level.
        const CameleonGridBoard board = level().board();
        Space space;
        space.explore(
            level().state(),
            [&](const CameleonGridBoard::State& s, auto&& add) { board.forEachMove(s, add); },
            [&](const CameleonGridBoard::State& s) { return board.won(s); });
        // Needed before the dead ends mean anything: a search that stopped early could take an
        // unexplored state for a lost one.
        ASSERT_TRUE(space.complete());
        ASSERT_TRUE(space.endFound()) << "the level cannot be won at all";
        const std::vector<int> dead = space.deadEnds();
        std::cout << "level " << index + 1 << ": " << space.size() << " states, " << dead.size()
                  << " cannot be won\n";
        if (!dead.empty())
            ADD_FAILURE()
                << dead.size() << " of " << space.size()
                << " states leave popcorn that cannot be eaten without a zap, the nearest "
                   "after "
                << describe(space.pathTo(dead.front()));
    }
}

// The search for dead ends trusts CameleonGridBoard, so this test holds the board against the real
// game. Both take the same ten steps, and position and colour are compared after each one.
TEST_F(CameleonGridTest, TheGameAndItsRulesAgreeStepByStep) {
    // Level 3 walked through its paint bucket and barrier, and back over them.
    playLevel(2);
    const CameleonGridBoard start = level().board();
    CameleonGridBoard::State expected = level().state();
    const std::vector<Step> steps = {Step::Right, Step::Right, Step::Down, Step::Down, Step::Right,
                                     Step::Right, Step::Up,    Step::Up,   Step::Down, Step::Left};
    for (Step s : steps) {
        // Advances the expected state in place while the board stays as it was. What has been used
        // up is recorded in the state, not in the board.
        start.step(expected, s);
        press(s);
        const CameleonGridBoard::State now = level().state();
        EXPECT_EQ(now.row, expected.row);
        EXPECT_EQ(now.col, expected.col);
        EXPECT_EQ(now.colour, expected.colour) << "after " << static_cast<int>(s);
    }
}

TEST(CameleonGridNames, ATileNameGivesItsRowAndColumn) {
    struct Case {
        const char* name;
        std::optional<GridPoint> expected;
    };
    // The row and column are the two numbers after the first part of the name, which may be any
    // word. A further part is ignored, while a missing, empty or non-numeric one gives no tile.
    const std::vector<Case> cases = {
        {"tile_2_3", GridPoint{2, 3}},   {"a_10_0", GridPoint{10, 0}},
        {"tile_2_3_x", GridPoint{2, 3}}, {"tile_2", std::nullopt},
        {"tile_x_3", std::nullopt},      {"tile__3", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(CameleonGrid::tileOf(c.name), c.expected) << c.name;
}

TEST(CameleonGridWayOn, TheNextStepLeadsToTheNearestPopcornElseToAPaintBucket) {
    // A board drawn by rows: '.' floor, '#' wall, 'C' the chameleon, 'P' popcorn, '1' and
    // '2' barriers of those colours, 'a' and 'b' buckets that give colour 1 and 2.
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int colour;
        // Tiles already used up, as row and column. This covers eaten popcorn as well as barriers
        // that are switched off.
        std::vector<std::pair<int, int>> eaten;
        std::optional<Step> expected;
    };
    // In "P..C.P" the left popcorn is 3 steps away and the right one 2, so the answer is Right. In
    // "P#C" over "..." the wall blocks the direct way, so the first step goes Down and round it.
    const std::vector<Case> cases = {
        {"straight on", {"C.P"}, 0, {}, Step::Right},
        {"round a wall", {"P#C", "..."}, 0, {}, Step::Down},
        {"the nearer of two", {"P..C.P"}, 0, {}, Step::Right},
        {"an eaten one is no goal", {"P.C..P"}, 0, {{0, 0}}, Step::Right},
        {"behind a barrier of another colour: its paint first", {"C1P", "a.."}, 0, {}, Step::Down},
        {"behind a barrier of its own colour", {"C1P", "a.."}, 1, {}, Step::Right},
        {"a barrier switched off is floor", {"C2P"}, 1, {{0, 1}}, Step::Right},
        {"only paint of its own colour: no way", {"C2P", "a##"}, 1, {}, std::nullopt},
        {"nothing left", {"C.."}, 0, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        const int rows = static_cast<int>(c.rows.size()), cols = static_cast<int>(c.rows[0].size());
        CameleonGridBoard board(rows, cols);
        CameleonGridBoard::State s;
        s.colour = static_cast<std::int8_t>(c.colour);
        for (int r = 0; r < rows; ++r)
            for (int col = 0; col < cols; ++col) {
                using Item = CameleonGridBoard::Item;
                const char t = c.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)];
                // The chameleon's place goes into the state, not onto the board, so its tile is
                // set as plain floor below.
                if (t == 'C') {
                    s.row = static_cast<std::int8_t>(r);
                    s.col = static_cast<std::int8_t>(col);
                }
                const Item item = t == 'P'               ? Item::Popcorn
                                  : t == '1' || t == '2' ? Item::Barrier
                                  : t == 'a' || t == 'b' ? Item::Bucket
                                                         : Item::None;
                // A barrier carries its colour as it stands, but a bucket's index is one less than
                // the colour it gives: 'a' has index 0 and gives colour 1. For floor, walls and
                // popcorn the number has no meaning here.
                const int index = t == '1' || t == '2' ? t - '0' : t == 'a' ? 0 : 1;
                board.setTile(r, col, t != '#', item, index);
            }
        // One bit per tile, counted row by row: on a board with 3 columns, (0, 1) sets bit 1 and
        // (1, 0) sets bit 3. With 64 bits, a board can have at most 64 tiles.
        for (const auto& [r, col] : c.eaten) s.used |= std::uint64_t{1} << (r * cols + col);
        EXPECT_EQ(board.nextStep(s), c.expected) << c.what;
    }
}

// Checks the level templates for what the rules and the other tests rely on: equal rows, names
// that match positions, and items where they are looked for.
TEST_F(CameleonGridTest, EveryLevelIsAFullGridOfNamedTilesWithItsItemsInPlace) {
    const auto& levels = manager().levels;
    ASSERT_GE(levels.size(), 4u);
    for (std::size_t n = 0; n < levels.size(); ++n) {
        SCOPED_TRACE("level " + std::to_string(n + 1));
        const CameleonGrid& l = *levels[n];
        ASSERT_TRUE(l.grid && l.cameleon && l.cameleonPlacement);
        EXPECT_FALSE(l.object().activeSelf()) << "a template, shown through its copies";
        const auto rows = l.grid->object().children();
        ASSERT_GE(rows.size(), 2u);
        int popcornsFound = 0;
        std::uint32_t paints = 0;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            // The board has one number of columns for all rows, so a shorter or longer row would
            // not fit it.
            ASSERT_EQ(rows[r]->childCount(), rows[0]->childCount()) << "row " << r;
            for (int c = 0; c < rows[r]->childCount(); ++c) {
                const eng::Object& t = *rows[r]->child(c);
                // Compares the tile's name with its real place among the children, so a renamed or
                // moved tile shows up here.
                EXPECT_EQ(CameleonGrid::tileOf(t.name()), GridPoint(static_cast<int>(r), c));
                const auto* floor = t.getComponent<ObjectSequence>();
                ASSERT_TRUE(floor) << t.name();
                EXPECT_EQ(floor->children.size(), 2u) << t.name();
                const auto* box = t.getComponent<eng::BoxCollider2D>();
                ASSERT_TRUE(box) << t.name();
                EXPECT_GE(box->size().x, 1.7f) << "a tap target of 2 cm";
                // Children 0 and 1 are the tile's two looks, wall and floor, so items start at 2.
                // The chameleon may stand here as well and is not an item.
                for (int i = 2; i < t.childCount(); ++i) {
                    const eng::Object& item = *t.child(i);
                    if (item.name() == "Cameleon") continue;
                    EXPECT_EQ(i, 2) << "one item per tile, as its third child";
                    EXPECT_EQ(floor->CurrentChildIndex(), 1u) << "items stand on floor";
                    const auto* trigger = item.getComponent<eng::Collider2D>();
                    ASSERT_TRUE(trigger && trigger->isTrigger()) << item.name();
                    const auto* look = item.getComponent<ObjectSequence>();
                    if (item.name().find("electric") != std::string::npos) {
                        ASSERT_TRUE(look);
                        // Has to be a box, because the barrier is switched off through its
                        // BoxCollider2D.
                        EXPECT_NE(dynamic_cast<const eng::BoxCollider2D*>(trigger), nullptr);
                        EXPECT_LT(look->CurrentChildIndex(), look->children.size());
                    } else if (item.name().find("bucket") != std::string::npos) {
                        ASSERT_TRUE(look);
                        // Look indexes start at 0, so a bucket showing look 1 means two paints.
                        // The chameleon then needs at least three looks: the uncoloured one and
                        // one for each paint.
                        paints = std::max(paints, look->CurrentChildIndex() + 1);
                    } else {
                        EXPECT_NE(item.name().find("Popcorn"), std::string::npos);
                        ++popcornsFound;
                    }
                }
            }
        }
        // Popcorn missing from the list would never count towards the end of the level, and one
        // listed twice would keep the level from ending.
        EXPECT_EQ(popcornsFound, static_cast<int>(l.popcorns.size()))
            << "every popcorn is listed, once";
        EXPECT_GT(popcornsFound, 0);
        // The chameleon's placement hangs under its starting tile, so the parent's name gives the
        // start, and that tile has to be floor.
        const eng::Object* start = l.cameleonPlacement->parent();
        ASSERT_TRUE(start && CameleonGrid::tileOf(start->name()));
        EXPECT_EQ(start->getComponent<ObjectSequence>()->CurrentChildIndex(), 1u);
        // One look per colour a bucket gives, and the chameleon's own.
        ASSERT_GT(l.cameleon->object().childCount(), static_cast<int>(paints));
        for (const eng::Object* look : l.cameleon->object().children()) {
            ASSERT_GE(look->childCount(), 4) << "body, eyes and the two legs";
            const auto* walking = look->getComponent<eng::Animator>();
            ASSERT_TRUE(walking);
            EXPECT_FALSE(walking->enabled()) << "it walks only while it steps";
        }
    }
}

TEST_F(CameleonGridTest, ArrowKeysPlayTheFirstLevelToItsEnd) {
    finishLevel([&](Step s) { press(s); });
    // The last popcorn is eaten but the index has not moved yet, which shows that the level
    // changes after a pause and not at once.
    EXPECT_EQ(manager().currentLevelIndex, 0);
    run(2.1f);
    EXPECT_EQ(manager().currentLevelIndex, 1) << "the next level 2 s after the last popcorn";
}

// The same walk as with the arrow keys, but by taps alone, so that the level can be finished
// without a keyboard.
TEST_F(CameleonGridTest, TapsOnNeighbouringTilesPlayTheFirstLevelToItsEnd) {
    finishLevel([&](Step s) { tapStep(s); });
    run(2.1f);
    EXPECT_EQ(manager().currentLevelIndex, 1);
}

TEST_F(CameleonGridTest, LettersStandInForTheArrows) {
    struct Case {
        int key;
        GridPoint to;
    };
    // From the start at (0, 0) of the first level, each in turn.
    for (const Case& c : std::vector<Case>{{SDLK_s, {1, 0}},
                                           {SDLK_w, {0, 0}},
                                           {SDLK_d, {0, 1}},
                                           {SDLK_a, {0, 0}},
                                           {SDLK_RIGHT, {0, 1}},
                                           {SDLK_LEFT, {0, 0}}}) {
        key(c.key);
        EXPECT_EQ(at(), c.to) << SDL_GetKeyName(c.key);
    }
}

TEST_F(CameleonGridTest, AStepIntoAWallOrOffTheGridDoesNothingAndPlaysNothing) {
    int sounds = 0;
    // Listens on the live copy of the level, so a replay in this test would leave the counter
    // deaf.
    level().DoSound.add([&](int) { ++sounds; });
    const eng::Vec3 placed = level().cameleonPlacement->transform().position();
    for (Step s : {Step::Up, Step::Left}) {
        press(s);
        EXPECT_EQ(at(), GridPoint(0, 0));
        EXPECT_FALSE(level().isMoving);
    }
    // Compares the real position as well as the coordinates, so a chameleon that slid a little
    // towards the wall would be noticed.
    EXPECT_EQ(level().cameleonPlacement->transform().position(), placed);
    press(Step::Down);
    press(Step::Right);  // (1, 1) is a wall
    EXPECT_EQ(at(), GridPoint(1, 0));
    // The one step that did succeed, down to (1, 0), ends on a tile without popcorn and is silent
    // too.
    EXPECT_EQ(sounds, 0);
}

TEST_F(CameleonGridTest, HoldingDownWalksTileAfterTileUntilTheEdge) {
    hand().keyDown(SDLK_DOWN);
    run(0.4f);
    // The coordinate changes when a step begins, not when it ends. After 0.4 s the first step is
    // over and the second has just begun, so the row is already 2.
    EXPECT_EQ(at().x, 2) << "one tile per 0.3 s step, the second under way";
    // Brings the time held to 1.9 s, enough for six steps of 0.3 s, yet only three rows lie below
    // the start. The key is still down at the edge and must do nothing there.
    run(1.5f);
    hand().keyUp(SDLK_DOWN);
    run(0.1f);
    EXPECT_EQ(at(), GridPoint(3, 0));
    EXPECT_FALSE(level().isMoving);
}

TEST_F(CameleonGridTest, ATapStepsOnlyToANeighbourAndADiagonalOneStepsVertically) {
    tap(tile(0, 0));  // its own tile
    run(0.4f);
    EXPECT_EQ(at(), GridPoint(0, 0));
    tap(tile(0, 2));  // two tiles away
    run(0.4f);
    EXPECT_EQ(at(), GridPoint(0, 0));
    // Tile (1, 1) is itself a wall, yet the tap still moves the chameleon, because only the
    // vertical part of a diagonal tap is used and (1, 0) is free.
    tap(tile(1, 1));  // down and to the right: down
    run(0.4f);
    EXPECT_EQ(at(), GridPoint(1, 0));
}

TEST_F(CameleonGridTest, ABarrierOfItsOwnColourIsWalkedThroughAndSwitchedOff) {
    playLevel(1);
    press(Step::Right);
    press(Step::Right);  // the red bucket
    EXPECT_EQ(level().cameleon->CurrentChildIndex(), 1u);
    press(Step::Down);
    press(Step::Down);
    // The way so far is right twice to the bucket on (0, 2), then down twice to (2, 2), which
    // leaves the barrier on the right. It is the third child of its tile, after the two looks.
    eng::Object& barrier = *tile(2, 3).child(2);
    press(Step::Right);
    EXPECT_EQ(at(), GridPoint(2, 3));
    EXPECT_EQ(barrier.getComponent<ObjectSequence>()->CurrentChildIndex(), 0u);
    // With its collider off, the barrier can no longer zap. This matters because the paint is used
    // up by the same step, and the way back leads over this tile.
    EXPECT_FALSE(barrier.getComponent<eng::BoxCollider2D>()->enabled());
    EXPECT_EQ(level().cameleon->CurrentChildIndex(), 0u) << "uncoloured again";
    EXPECT_EQ(outcome(), Outcome::Playing);
}

TEST_F(CameleonGridTest, AZapCostsAHeartAndPlaysTheLevelAgainFromItsStart) {
    playLevel(1);
    const int hearts = manager().lifeHUD->_currentLifes;
    // A Ref does not keep the level alive. It turns empty when the copy is destroyed, and that is
    // how the test can tell a new copy from one that was merely reset.
    const eng::Ref<CameleonGrid> zapped = &level();
    walkIntoTheRedBarrier();
    EXPECT_EQ(at(), GridPoint(2, 2)) << "the chameleon does not move into the barrier";
    EXPECT_EQ(manager().lifeHUD->_currentLifes, hearts - 1);
    EXPECT_FALSE(level().cameleon->object().activeSelf()) << "hidden while the effect plays";
    // Long enough for the effect to finish and the new copy to be shown; until then level() is
    // still the zapped one.
    run(1.5f);
    ASSERT_FALSE(zapped) << "the zapped copy is gone";
    EXPECT_EQ(manager().currentLevelIndex, 1);
    EXPECT_EQ(at(), GridPoint(0, 0));
    EXPECT_EQ(level().popcornCollected, 0);
    EXPECT_TRUE(level().canClick);
}

// Both looks come from one walk: the popcorn on (2, 0) is eaten first, and the three steps right
// from there lead into the barrier.
TEST_F(CameleonGridTest, TheZappingBarrierShakesRedAndTheChameleonSwellsGreenAsItEats) {
    playLevel(1);
    const tavro_test::JudgedLook& ate = watchJudged(Verdict::Right);
    press(Step::Down);
    press(Step::Down);  // onto the level's first popcorn
    ASSERT_TRUE(hand().runUntil([&] { return ate.done(); }, 2));
    EXPECT_TRUE(ate.seen());
    const tavro_test::JudgedLook& zap = watchJudged(Verdict::Wrong);
    for (Step s : {Step::Right, Step::Right, Step::Right}) press(s);
    ASSERT_TRUE(hand().runUntil([&] { return zap.done(); }, 2));
    EXPECT_TRUE(zap.seen());
    // The chameleon is hidden during the zap, so a verdict shown on it could not be seen.
    EXPECT_NE(script().judgement().lastPiece(), &level().cameleon->object())
        << "the barrier, not the hidden chameleon";
}

TEST_F(CameleonGridTest, ZapsOnEveryHeartLoseTheGame) {
    playLevel(1);
    const int hearts = manager().lifeHUD->_currentLifes;
    ASSERT_GT(hearts, 0);
    // Every round starts from (0, 0) again, because the wait at its end lets the level be rebuilt.
    // Without that wait the next keys would reach the old copy.
    for (int zap = 1; zap <= hearts; ++zap) {
        walkIntoTheRedBarrier();
        // Read right after the zap: the loss comes with the last heart itself, not after the
        // effect.
        EXPECT_EQ(outcome(), zap == hearts ? Outcome::Lost : Outcome::Playing) << zap;
        run(1.5f);
    }
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "END GAME BAD"));
    EXPECT_TRUE(requestedOutro().ends_with("b.mp4")) << requestedOutro();
}

TEST_F(CameleonGridTest, AfterTheLastHeartNothingOfTheLevelGoesOn) {
    playLevel(1);
    // Spends all hearts but one, so the zap after the loop is the one that loses.
    for (int hearts = manager().lifeHUD->_currentLifes; hearts > 1; --hearts) {
        walkIntoTheRedBarrier();
        run(1.5f);
    }
    walkIntoTheRedBarrier();
    ASSERT_EQ(outcome(), Outcome::Lost);
    const eng::Ref<CameleonGrid> last = &level();
    // Twice the 1.5 s in which a zapped level is otherwise replaced, so a restart still pending
    // would have happened by now.
    run(3);
    ASSERT_TRUE(last) << "the level is not shown again behind the outro";
    EXPECT_EQ(manager().currentLevel, last);
    // The popcorn eaten on the way to the barrier still counts, which a level started afresh would
    // have set back to 0.
    EXPECT_EQ(last->popcornCollected, 1);
    key(SDLK_UP);
    EXPECT_EQ(at(), GridPoint(2, 2)) << "and it takes no more steps";
}

TEST_F(CameleonGridTest, TheReplayButtonIsFreeAndTenReplaysLeaveNoObjectBehind) {
    const int hearts = manager().lifeHUD->_currentLifes;
    run(0.1f);
    // Taken after a short run, so that objects still being set up or removed at the start do not
    // distort the comparison.
    const int objects = sceneObjects();
    for (int replay = 0; replay < 10; ++replay) {
        press(Step::Down);
        press(Step::Down);
        press(Step::Down);  // a popcorn and its effect
        // Comes soon after the popcorn is eaten, so its effect may still be playing when the level
        // is replaced. Such leftovers are what this test looks for.
        tap("ReplayButton");
        run(0.1f);
        EXPECT_EQ(at(), GridPoint(0, 0));
    }
    // Gives the remaining effects time to end before the objects are counted again.
    run(2);
    EXPECT_EQ(manager().lifeHUD->_currentLifes, hearts);
    EXPECT_EQ(sceneObjects(), objects);
    EXPECT_EQ(engine().findObjectsOfType<CameleonGrid>().size(), 1u);
}

TEST_F(CameleonGridTest, TheLastPopcornOfTheLastLevelWinsTwoSecondsLater) {
    playLevel(static_cast<int>(manager().levels.size()) - 1);
    // Each step waited out, the last one only until its popcorn is eaten.
    finishLevel([&](Step s) {
        hand().key(keyOf(s));
        // Stops as soon as the step ends or the level stops taking input. The fixed 0.4 s wait of
        // press would use up part of the two seconds measured below.
        hand().runUntil([&] { return !level().isMoving || !level().canClick; }, 1);
    });
    // The checks at 1.9 s and 2.1 s enclose the two seconds from both sides, so a win that comes
    // too early fails as well as one that comes too late.
    run(1.9f);
    EXPECT_EQ(outcome(), Outcome::Playing);
    run(0.2f);
    EXPECT_EQ(outcome(), Outcome::Won);
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "End game good!"));
    EXPECT_TRUE(requestedOutro().ends_with("g.mp4")) << requestedOutro();
}

}  // namespace
