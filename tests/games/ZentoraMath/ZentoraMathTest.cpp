// The robot multiplication matching game, played on its own scene through the real input
// path: the board it builds, how each kind of item is checked against the fixed ones,
// finished sets, and the end of the game.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "games/ZentoraMath/ZentoraMath.h"
#include "src/sound/SoundManager.h"
#include "tests/games/support/GameFixture.h"

namespace {

using Games::cap2game1::ZentoraMath;
using Outcome = tavro_test::GameFixture::Outcome;
using Displays = ZentoraMath::Displays;

// A display shows a digit by the index of its visible child, so this reading holds only while
// child k is the picture of digit k. In a fact, elements 0 and 1 are the factors, 2 the tens and 3
// the units of the product.
int digit(const Displays& d, int i) {
    return static_cast<int>(d.elements[static_cast<std::size_t>(i)]->CurrentChildIndex());
}
bool shown(const Displays& d, int i) {
    return d.elements[static_cast<std::size_t>(i)]->object().activeSelf();
}
// The difference of two world positions, so the result does not depend on the row in which the
// frame stands.
float localX(const Displays& d, int i, const eng::Object& frame) {
    return d.elements[static_cast<std::size_t>(i)]->object().transform().position().x -
           frame.transform().position().x;
}

// Helpers that read the board by index and tap it through the hand. The lists of one side run in
// parallel: index k in leftBgs, robotLeftNumbers, robotLeftBgs and robotLeftParts means the same
// robot, and leftNumbers and leftNumbersParents share i. The finders search by product because
// matching items stand at unrelated indices, so a test goes from a product to an index and then to
// a tap.
class ZentoraMathTest : public tavro_test::GameFixture {
protected:
    ZentoraMathTest() : GameFixture("cap2game1") {}

    ZentoraMath& g() { return game<ZentoraMath>(); }
    // Counts the left facts but also bounds the loops over the right ones, so both lists must have
    // the same length.
    int n() { return static_cast<int>(g().leftNumbers.size()); }
    int leftProduct(int i) {
        return ZentoraMath::productOf(g().leftNumbers[static_cast<std::size_t>(i)]);
    }
    int rightProduct(int j) {
        return ZentoraMath::productOf(g().rightNumbers[static_cast<std::size_t>(j)]);
    }
    int leftHalfValue(int k) {
        return ZentoraMath::valueOf(g().robotLeftNumbers[static_cast<std::size_t>(k)]);
    }
    int rightHalfValue(int k) {
        return ZentoraMath::valueOf(g().robotRightNumbers[static_cast<std::size_t>(k)]);
    }
    // The first item of a kind whose product is (or is not) `p`.
    int leftWith(int p, bool equal = true) {
        // Comparing the match with `equal` lets one loop serve both searches: for p = 12 and
        // products 8, 12, 20 it returns 1, and with equal false it returns 0.
        for (int i = 0; i < n(); ++i)
            if ((leftProduct(i) == p) == equal) return i;
        // A -1 must not reach the tap or product helpers, whose cast to size_t would turn it into
        // a huge index.
        return -1;
    }
    int rightWith(int p, bool equal = true) {
        for (int j = 0; j < n(); ++j)
            if ((rightProduct(j) == p) == equal) return j;
        return -1;
    }
    int leftHalfWith(int p, bool equal = true) {
        for (int k = 0; k < static_cast<int>(g().leftBgs.size()); ++k)
            if ((leftHalfValue(k) == p) == equal) return k;
        return -1;
    }
    int rightHalfWith(int p, bool equal = true) {
        for (int k = 0; k < static_cast<int>(g().rightBgs.size()); ++k)
            if ((rightHalfValue(k) == p) == equal) return k;
        return -1;
    }
    void tapLeft(int i) { tap(*g().leftNumbersParents[static_cast<std::size_t>(i)]); }
    void tapRight(int j) { tap(*g().rightNumbersParents[static_cast<std::size_t>(j)]); }
    void tapLeftHalf(int k) { tap(*g().leftBgs[static_cast<std::size_t>(k)]); }
    void tapRightHalf(int k) { tap(*g().rightBgs[static_cast<std::size_t>(k)]); }
    eng::Color frameColor(const eng::Ref<eng::Object>& frame) {
        return frame->getComponent<eng::SpriteRenderer>()->color();
    }
    // Unlike a fact's frame, a half has no colour of its own to read: its first child is a
    // sequence of looks, and the sprite of the look now shown carries the tint.
    eng::Color halfColor(const eng::Ref<eng::Object>& half) {
        auto* looks = half->children().front()->getComponent<TavroUtils::Visual::ObjectSequence>();
        return looks->CurrentChild()->getComponent<eng::SpriteRenderer>()->color();
    }
    int lives() { return g().lifeHUD->_currentLifes; }
    enum class Kind { LeftFact, RightFact, LeftHalf, RightHalf };
    // The first item of a kind that shows product `p`, tapped.
    void tapWith(Kind kind, int p) {
        // When several items show p the lowest index is tapped, whether or not it is already
        // finished, so this suits boards where no set with that product has been completed.
        switch (kind) {
            case Kind::LeftFact:
                return tapLeft(leftWith(p));
            case Kind::RightFact:
                return tapRight(rightWith(p));
            case Kind::LeftHalf:
                return tapLeftHalf(leftHalfWith(p));
            case Kind::RightHalf:
                return tapRightHalf(rightHalfWith(p));
        }
    }
    // Finishes the set of left fact i through its left half, right fact and right half.
    void finishSet(int i) {
        const int p = leftProduct(i);
        tapLeft(i);
        tapLeftHalf(leftHalfWith(p));
        tapRight(rightWith(p));
        tapRightHalf(rightHalfWith(p));
    }
};

TEST_F(ZentoraMathTest, EveryBoardHoldsDistinctUnswappedFactsWithTheirSwapsAndRobots) {
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The seed must be set before the game opens, since the board is drawn from this generator
        // while opening.
        eng::random().seed(seed);
        // A fatal failure inside a helper only leaves that helper; the wrapper also stops this
        // test, which would otherwise read a board that did not open.
        ASSERT_NO_FATAL_FAILURE(openGame());
        // Pairs are stored smaller factor first, so 3 x 4 and 4 x 3 both become {3, 4} and the
        // second insert fails.
        std::set<std::pair<int, int>> unordered;
        // Multisets, because two facts may share a product: 2 x 6 and 3 x 4 put 12 in twice, and
        // the robots must then show 12 twice as well.
        std::multiset<int> products, leftHalves, rightHalves;
        std::set<std::pair<int, int>> rights;
        // All right facts are gathered first, as the swap of a left fact may stand in any row.
        for (int j = 0; j < n(); ++j) {
            const Displays& r = g().rightNumbers[static_cast<std::size_t>(j)];
            rights.insert({digit(r, 0), digit(r, 1)});
        }
        int sameRow = 0;
        for (int i = 0; i < n(); ++i) {
            const Displays& f = g().leftNumbers[static_cast<std::size_t>(i)];
            const int x = digit(f, 0), y = digit(f, 1), p = leftProduct(i);
            ASSERT_NE(x, y) << "no squares";
            ASSERT_EQ(p, x * y);
            ASSERT_TRUE(unordered.insert({std::min(x, y), std::max(x, y)}).second)
                << x << " x " << y << " repeated in either order";
            ASSERT_TRUE(rights.count({y, x})) << "the swap of " << x << " x " << y;
            const Displays& r = g().rightNumbers[static_cast<std::size_t>(i)];
            // The comparison adds 1 or 0: 3 x 4 facing 4 x 3 counts, while the same swap in
            // another row does not.
            sameRow += digit(r, 0) == y && digit(r, 1) == x;
            ASSERT_FALSE(shown(f, 2));
            ASSERT_FALSE(shown(f, 3));
            const eng::Object& frame = *g().leftNumbersParents[static_cast<std::size_t>(i)];
            // A product such as 6 has no tens to show, so its units digit is moved left by
            // singleNumberMoveDistance; 12 keeps its units at 1.25 from the frame.
            if (p < 10) {
                ASSERT_EQ(digit(f, 2), 0) << "a lone digit's hidden tens stays 0";
                ASSERT_NEAR(localX(f, 3, frame), 1.25f - g().singleNumberMoveDistance, 1e-4f);
            } else {
                ASSERT_NEAR(localX(f, 3, frame), 1.25f, 1e-4f);
            }
            products.insert(p);
        }
        ASSERT_LE(sameRow, 1) << "only the last fact may share its row with its swap";
        std::set<unsigned> looks;
        for (std::size_t k = 0; k < g().robotLeftNumbers.size(); ++k) {
            const int l = leftHalfValue(static_cast<int>(k));
            ASSERT_EQ(l, rightHalfValue(static_cast<int>(k))) << "both halves of robot " << k;
            ASSERT_EQ(g().robotLeftBgs[k]->CurrentChildIndex(),
                      g().robotRightBgs[k]->CurrentChildIndex());
            looks.insert(g().robotLeftBgs[k]->CurrentChildIndex());
            // On a robot half, element 0 is the tens digit: hidden for 8, shown for 12.
            ASSERT_EQ(shown(g().robotLeftNumbers[k], 0), l >= 10);
            leftHalves.insert(l);
        }
        ASSERT_EQ(looks.size(), g().robotLeftNumbers.size()) << "every robot its own look";
        // Equality of multisets also proves that there are as many robots as facts, with each
        // product repeated equally often.
        ASSERT_EQ(leftHalves, products);
    }
}

// Facts are matched through robot halves, not against each other: a right fact with a different
// product replaces the chosen left one, costs no heart and is logged neither as good nor as bad.
TEST_F(ZentoraMathTest, ARightFactChosenAfterALeftFactTakesTheSelectionWithoutACheck) {
    const int p = leftProduct(0);
    tapLeft(0);
    EXPECT_EQ(g().leftNumberClickIndex, 0);
    EXPECT_EQ(frameColor(g().leftNumbersParents[0]), g().clickedColor);
    const int other = rightWith(p, false);
    ASSERT_GE(other, 0);
    tapRight(other);
    EXPECT_EQ(g().rightNumberClickIndex, other);
    EXPECT_EQ(frameColor(g().leftNumbersParents[0]), eng::Color::white()) << "unmarked";
    EXPECT_EQ(frameColor(g().rightNumbersParents[static_cast<std::size_t>(other)]),
              g().clickedColor);
    EXPECT_EQ(lives(), 3);
    EXPECT_FALSE(log.contains(eng::LogLevel::Info, "BAD CLICK"));
    EXPECT_FALSE(log.contains(eng::LogLevel::Info, "GOOD CLICK"));
    EXPECT_EQ(plays("click"), 2) << "each choice without a check still answers with a sound";
}

// The count of bad sounds runs 0, 1, 1, 3: one for the wrong left fact, none for its blocked
// repeat, two for the wrong right fact. Hearts go 3, 2, 2, 1 over the same taps.
TEST_F(ZentoraMathTest, AWrongLeftFactAgainstAHalfPlaysTheBadSoundOnceAndEveryOtherWrongTwice) {
    const int p = leftHalfValue(0);
    int wrongLeft = -1;
    for (int i = 0; i < n() && wrongLeft < 0; ++i)
        if (leftProduct(i) != p) wrongLeft = i;
    const int wrongRight = rightWith(p, false);
    ASSERT_GE(wrongLeft, 0);
    ASSERT_GE(wrongRight, 0);
    tapLeftHalf(0);
    tapLeft(wrongLeft);
    EXPECT_EQ(plays("bad"), 1);
    EXPECT_EQ(lives(), 2);
    tapLeft(wrongLeft);
    EXPECT_EQ(lives(), 2) << "a wrong item stays blocked";
    tapRight(wrongRight);
    EXPECT_EQ(plays("bad"), 3);
    EXPECT_EQ(lives(), 1);
    EXPECT_EQ(g().leftBgClickIndex, 0) << "a wrong choice keeps the selection";
}

// A set begun with one kind of item, a wrong item of the other family tapped against it,
// then the choice changed to the wrong item's set and fixed there: the wrong item, blocked
// against the first choice, is needed now and must be taken, or the set could only be lost.
TEST_F(ZentoraMathTest, AnItemWrongForAChoiceThatWasChangedBeforeAnythingWasFixedIsFreed) {
    using K = Kind;
    // The kinds in the order they are tapped: `first` opens the set, `wrong` misses against it,
    // `fixing` makes the first match after the change, and `last` completes the set.
    struct Row {
        const char* name;
        K first, wrong, fixing, last;
    };
    const Row rows[] = {
        {"left fact", K::LeftFact, K::LeftHalf, K::RightHalf, K::RightFact},
        {"right fact", K::RightFact, K::RightHalf, K::LeftHalf, K::LeftFact},
        {"left half", K::LeftHalf, K::LeftFact, K::RightFact, K::RightHalf},
        {"right half", K::RightHalf, K::RightFact, K::LeftFact, K::LeftHalf},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row needs a new board with three hearts, since the row before has spent one and
        // finished a set.
        ASSERT_NO_FATAL_FAILURE(openGame());
        const int a = leftProduct(0);
        const int b = leftProduct(leftWith(a, false));
        tapWith(row.first, a);
        tapWith(row.wrong, b);
        ASSERT_EQ(lives(), 2) << "wrong against the first choice";
        // Tapping the same kind again moves the choice from product a to product b without a
        // check, so no heart is lost here.
        tapWith(row.first, b);  // the choice changed, nothing fixed yet
        tapWith(row.fixing, b);
        ASSERT_EQ(log.count(eng::LogLevel::Info, "GOOD CLICK"), 1);
        tapWith(row.wrong, b);
        EXPECT_EQ(log.count(eng::LogLevel::Info, "GOOD CLICK"), 2) << "freed with the change";
        tapWith(row.last, b);
        EXPECT_EQ(g().score, 1) << "the set is finished";
        EXPECT_EQ(lives(), 2);
        // The log outlives the reopened game, so without this the next row's GOOD CLICK counts
        // would start at 3.
        log.clear();
    }
}

// The counterpart of the test before: here the right half is fixed with the left fact, so the
// choice can no longer change and the earlier miss stays blocked.
TEST_F(ZentoraMathTest, AnItemWrongForAFixedPairStaysBlockedUntilTheSetIsFinished) {
    const int a = leftProduct(0);
    const int wrong = leftHalfWith(a, false);
    tapLeft(0);
    tapLeftHalf(wrong);
    tapRightHalf(rightHalfWith(a));  // fixed with the left fact
    ASSERT_EQ(lives(), 2);
    tapLeftHalf(wrong);
    EXPECT_EQ(lives(), 2) << "blocked: a click, no heart";
    // Still -1 shows that the blocked half was not taken as a selection either.
    EXPECT_EQ(g().leftBgClickIndex, -1);
}

TEST_F(ZentoraMathTest, AFinishedSetIsDrawnAtHalfAlphaLightsItsRobotAndHearsNoMoreTaps) {
    const int p = leftProduct(0);
    const int lh = leftHalfWith(p), rf = rightWith(p), rh = rightHalfWith(p);
    tapLeft(0);
    tapLeftHalf(lh);
    EXPECT_TRUE(shown(g().leftNumbers[0], 3)) << "a fixed fact shows its product";
    EXPECT_EQ(shown(g().leftNumbers[0], 2), p >= 10);
    tapRight(rf);
    tapRightHalf(rh);
    // Four taps give three checks, because the first item has nothing to be compared with.
    EXPECT_EQ(log.count(eng::LogLevel::Info, "GOOD CLICK"), 3);
    EXPECT_EQ(g().score, 1);
    EXPECT_FALSE(g().canClick);
    run(TavroUtils::Interface::PieceJudgement::SECONDS + 0.1f);  // the last green flash
    const eng::Color half{1, 1, 1, 0.5f};
    EXPECT_EQ(frameColor(g().leftNumbersParents[0]), half);
    EXPECT_EQ(frameColor(g().rightNumbersParents[static_cast<std::size_t>(rf)]), half);
    EXPECT_EQ(halfColor(g().leftBgs[static_cast<std::size_t>(lh)]), half);
    EXPECT_EQ(halfColor(g().rightBgs[static_cast<std::size_t>(rh)]), half);
    // In a robot's parts, child 0 is the unlit look and child 1 the lit one.
    EXPECT_EQ(g().robotLeftParts[static_cast<std::size_t>(lh)]->CurrentChildIndex(), 1u);
    EXPECT_EQ(g().robotRightParts[static_cast<std::size_t>(rh)]->CurrentChildIndex(), 1u);

    // Takes a fact of another product, so that the tap is not one of the finished set: for
    // products 12, 12, 20 this picks 2, otherwise 1.
    const int other = p == leftProduct(1) ? 2 : 1;
    tapLeft(other);
    // The finished fact's index is kept until the effect ends, so 0 here means the tap changed
    // nothing; it returns to -1 with canClick.
    EXPECT_EQ(g().leftNumberClickIndex, 0) << "taps during the effect are ignored";
    ASSERT_TRUE(hand().runUntil([&] { return g().canClick; }, 5));
    EXPECT_EQ(g().leftNumberClickIndex, -1);
    log.clear();
    tapLeft(0);
    tapLeftHalf(lh);
    EXPECT_EQ(g().leftNumberClickIndex, -1) << "finished items have no listener";
    EXPECT_EQ(g().leftBgClickIndex, -1);
}

// Two robots with one product (2 x 6 and 3 x 4): a left half of one and a right half of the
// other can be joined. Found on a seed whose board has two facts with one product.
TEST_F(ZentoraMathTest, HalvesOfTwoRobotsWithOneProductCanBeJoined) {
    // Also the stop flag of the search: once it is set no further seed is opened, so the board
    // with the shared product is the one left in play.
    int p = -1;
    for (std::uint64_t seed = 1; seed < 500 && p < 0; ++seed) {
        eng::random().seed(seed);
        ASSERT_NO_FATAL_FAILURE(openGame());
        for (int a = 0; a < n() && p < 0; ++a)
            for (int b = a + 1; b < n(); ++b)
                if (leftProduct(a) == leftProduct(b)) p = leftProduct(a);
    }
    ASSERT_GT(p, 0);
    std::vector<int> robots;
    for (int k = 0; k < static_cast<int>(g().leftBgs.size()); ++k)
        if (leftHalfValue(k) == p) robots.push_back(k);
    ASSERT_EQ(robots.size(), 2u);
    // Needs no bound, since p was read from one of these left facts.
    int left = 0;
    while (leftProduct(left) != p) ++left;
    tapLeft(left);
    tapLeftHalf(robots[0]);
    tapRight(rightWith(p));
    tapRightHalf(robots[1]);
    EXPECT_EQ(g().score, 1);
    EXPECT_EQ(lives(), 3);
    EXPECT_EQ(g().robotLeftParts[static_cast<std::size_t>(robots[0])]->CurrentChildIndex(), 1u);
    EXPECT_EQ(g().robotRightParts[static_cast<std::size_t>(robots[1])]->CurrentChildIndex(), 1u);
    // The halves light one by one: the right half of the first robot was not used and stays open,
    // though its product matches.
    EXPECT_EQ(g().robotRightParts[static_cast<std::size_t>(robots[0])]->CurrentChildIndex(), 0u);
}

TEST_F(ZentoraMathTest, EverySetFinishedWinsAndTheThirdWrongChoiceLoses) {
    for (int i = 0; i < n(); ++i) {
        // Facts with one product share robots: finish with whatever is still open.
        const int p = leftProduct(i);
        tapLeft(i);
        // Looks for a half still unlit, as an earlier set with the same product may have used the
        // first one; tapping that again would do nothing.
        for (int k = 0; k < static_cast<int>(g().leftBgs.size()); ++k)
            if (leftHalfValue(k) == p &&
                g().robotLeftParts[static_cast<std::size_t>(k)]->CurrentChildIndex() == 0) {
                tapLeftHalf(k);
                break;
            }
        // Right facts have no lit look, so alpha tells them apart: 0.5 once finished, above 0.9
        // while open.
        for (int j = 0; j < n(); ++j)
            if (rightProduct(j) == p &&
                frameColor(g().rightNumbersParents[static_cast<std::size_t>(j)]).a > 0.9f) {
                tapRight(j);
                break;
            }
        for (int k = 0; k < static_cast<int>(g().rightBgs.size()); ++k)
            if (rightHalfValue(k) == p &&
                g().robotRightParts[static_cast<std::size_t>(k)]->CurrentChildIndex() == 0) {
                tapRightHalf(k);
                break;
            }
        ASSERT_EQ(g().score, i + 1);
        // After the last set the game may end instead of taking clicks again, so either event ends
        // the wait.
        ASSERT_TRUE(
            hand().runUntil([&] { return g().canClick || outcome() != Outcome::Playing; }, 5));
    }
    EXPECT_EQ(outcome(), Outcome::Won);
    EXPECT_EQ(log.count(eng::LogLevel::Info, "END GAME GOOD"), 1);
    EXPECT_TRUE(requestedOutro().ends_with("o1g.mp4")) << requestedOutro();

    ASSERT_NO_FATAL_FAILURE(openGame());
    const int p = leftProduct(0);
    tapLeft(0);
    int misses = 0;
    // A half that missed is blocked, so every miss needs a new one. The search goes on among the
    // right halves if the left ones give fewer than three, and hearts go 2, 1, 0.
    for (int k = 0; k < static_cast<int>(g().leftBgs.size()) && misses < 3; ++k)
        if (leftHalfValue(k) != p) {
            tapLeftHalf(k);
            ++misses;
            EXPECT_EQ(lives(), 3 - misses);
        }
    for (int k = 0; k < static_cast<int>(g().rightBgs.size()) && misses < 3; ++k)
        if (rightHalfValue(k) != p) {
            tapRightHalf(k);
            ++misses;
            EXPECT_EQ(lives(), 3 - misses);
        }
    ASSERT_EQ(misses, 3);
    EXPECT_EQ(outcome(), Outcome::Lost);
    EXPECT_EQ(log.count(eng::LogLevel::Info, "END GAME BAD"), 1);
    EXPECT_FALSE(g().canClick);
}

}  // namespace
