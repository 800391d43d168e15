// What the card game's scene must hold for every game to be playable: a card for every
// ordered pair of factors that a window can ask, and no more questions than a window has
// facts (otherwise the draw of a new fact never ends).

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/physics/box_collider2d.h"
#include "games/MultiplyNumbers/MultiplyNumbers.h"
#include "tests/games/support/GameFixture.h"

namespace {

using Games::cap2game2::MultiplyNumbers;

class MultiplyNumbersContentTest : public tavro_test::GameFixture {
protected:
    MultiplyNumbersContentTest() : GameFixture("cap2game2") {}
};

TEST_F(MultiplyNumbersContentTest, TheSceneHoldsOneCardForEveryOrderedPairOfOneToTen) {
    auto& g = game<MultiplyNumbers>();
    std::map<std::pair<int, int>, int> cards;
    for (const auto& card : g.numbers) {
        ASSERT_TRUE(card) << "a card reference is empty";
        MultiplyNumbers::Fact f;
        ASSERT_NO_THROW(f = MultiplyNumbers::parseCardName(card->name()));
        EXPECT_EQ(f.product, f.first * f.second) << card->name();
        ++cards[{f.first, f.second}];
    }
    for (int a = 1; a <= 10; ++a)
        for (int b = 1; b <= 10; ++b) EXPECT_EQ((cards[{a, b}]), 1) << a << " x " << b;
    EXPECT_EQ(cards.size(), 100u);
}

TEST_F(MultiplyNumbersContentTest, AGameAsksNoMoreThanTheTenFactsOfAWindow) {
    auto& g = game<MultiplyNumbers>();
    EXPECT_GE(g.toAsk, 1);
    EXPECT_LE(g.toAsk, 10);
    EXPECT_TRUE(g.goodEffectTemplate) << "the next question follows the effect";
    EXPECT_TRUE(g.badRobotTemplate);
    EXPECT_TRUE(g.lifeHUD);
    for (const auto& d : g.firstPartBigNumbers) EXPECT_TRUE(d);
    for (const auto& d : g.secondPartBigNumbers) EXPECT_TRUE(d);
    for (const auto& d : g.resultPartBigNumbers) EXPECT_TRUE(d);
}

// 2 cm on a 10-inch tablet is 1.6 world units (the screen's 10.8 units are 13.5 cm tall),
// and nothing to press lies along the bottom edge.
TEST_F(MultiplyNumbersContentTest, EveryCardIsALargeTargetAboveTheBottomEdge) {
    for (const auto& card : game<MultiplyNumbers>().numbers) {
        const auto* box = card->getComponent<eng::BoxCollider2D>();
        ASSERT_NE(box, nullptr) << card->name();
        EXPECT_GE(box->size().x, 1.6f) << card->name();
        EXPECT_GE(box->size().y, 1.6f) << card->name();
        EXPECT_GE(card->transform().position().y - box->size().y / 2, -4.2f) << card->name();
    }
}

// Only the window's sixteen cards are shown; for every window they must not cover each other,
// and they read as a table: first factors growing to the right, second factors downwards.
TEST_F(MultiplyNumbersContentTest, TheCardsOfEveryWindowLieApartInTheOrderOfTheirFactors) {
    auto& g = game<MultiplyNumbers>();
    for (int lo = 1; lo <= 7; ++lo) {
        g.showWindow(lo);
        std::vector<const eng::Object*> shown;
        for (const auto& card : g.numbers) {
            const auto f = MultiplyNumbers::parseCardName(card->name());
            const bool inWindow =
                f.first >= lo && f.first <= lo + 3 && f.second >= lo && f.second <= lo + 3;
            EXPECT_EQ(card->activeSelf(), inWindow) << "window " << lo << ": " << card->name();
            if (inWindow) shown.push_back(card.get());
        }
        ASSERT_EQ(shown.size(), 16u);
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                const auto a = MultiplyNumbers::parseCardName(shown[i]->name());
                const auto b = MultiplyNumbers::parseCardName(shown[j]->name());
                const eng::Vec3 d =
                    shown[i]->transform().position() - shown[j]->transform().position();
                EXPECT_TRUE(std::abs(d.x) >= 1.9f || std::abs(d.y) >= 1.7f)
                    << "window " << lo << ": " << shown[i]->name() << " covers "
                    << shown[j]->name();
                if (a.first == b.first) {
                    EXPECT_FLOAT_EQ(d.x, 0) << "one column per first factor";
                } else {
                    EXPECT_EQ(d.x < 0, a.first < b.first)
                        << shown[i]->name() << " and " << shown[j]->name();
                }
                if (a.second == b.second) {
                    EXPECT_FLOAT_EQ(d.y, 0) << "one row per second factor";
                } else {
                    EXPECT_EQ(d.y > 0, a.second < b.second)
                        << shown[i]->name() << " and " << shown[j]->name();
                }
            }
    }
}

}  // namespace
