// Odd and even molecules (cap4game3), played through the real input path: the launches,
// the numbers of a molecule, taps on odd and even molecules, the removal bounds, a tap in a
// molecule's first 0.1 s, and the ends.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "games/MoleculeGameMain/MoleculeGameMain.h"
#include "src/visual/ParticleSystemCleaner.h"
#include "tests/games/support/GameFixture.h"

namespace {

using Games::cap4game3::Atom;
using Games::cap4game3::Molecule_Script;
using Games::cap4game3::MoleculeGameMain;
using Outcome = tavro_test::GameFixture::Outcome;

// From one launch to the next.
constexpr float PERIOD = MoleculeGameMain::ALIGN_WAIT + 3.25f;

// Plays the running game one molecule at a time. A test usually waits in nextMolecule() until a
// molecule is launched and its numbers are settled, brings it to the middle with heldInView(),
// forces its numbers odd or even with setParity() and taps an atom. Parity must be set after the
// alignment, which would otherwise change the numbers again. The game's `molecula` points to the
// latest molecule and turns false when that one is destroyed, and the tests use this to tell a
// burst from a molecule that flies on.
class MoleculeGameTest : public tavro_test::GameFixture {
protected:
    MoleculeGameTest() : GameFixture("cap4game3") {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameFixture::SetUp());
        g = &game<MoleculeGameMain>();
    }

    std::vector<Molecule_Script*> molecules() {
        std::vector<Molecule_Script*> live;
        for (Molecule_Script* m : engine().findObjectsOfType<Molecule_Script>())
            if (!m->object().isDestroying()) live.push_back(m);
        return live;
    }
    // The molecule launched last, brought to the middle of the screen and held there.
    Molecule_Script& heldInView(float y = 0) {
        // Needs a live molecule, so a launch must come first.
        Molecule_Script& m = *g->molecula;
        m.transform().setPosition({0, y, 0});
        // It keeps moving slowly to the right; 2.5 is above MIN_SPEED, so the game does not speed
        // it up.
        m.body->setVelocity({2.5f, 0});
        return m;
    }
    void setParity(Molecule_Script& m, int parity) {
        for (const auto& a : m.atom) {
            // The doubled part is even, so `parity` alone decides odd or even, and the result
            // stays between 100 and 899, always three digits. For parity 0, 357 becomes 100 + 714
            // = 814; for parity 1, 999 becomes 101 + 2 * 199 = 499.
            a->nr = 100 + parity + 2 * (a->nr % 400);
            // The digits on screen do not follow `nr` by themselves, so they are set again after
            // each change.
            a->setSprites();
        }
    }
    int shown(const Atom& a) {
        // Reads the number back from the digit shown in each place, hundreds first: 3, 5 and 7
        // give 357.
        return 100 * static_cast<int>(a.atomNumbers[0]->CurrentChildIndex()) +
               10 * static_cast<int>(a.atomNumbers[1]->CurrentChildIndex()) +
               static_cast<int>(a.atomNumbers[2]->CurrentChildIndex());
    }
    int bursts() {
        return static_cast<int>(
            engine().findObjectsOfType<TavroUtils::Visual::ParticleSystemCleaner>().size());
    }
    // Waits for the next launch and its alignment.
    void nextMolecule() {
        const int before = g->launches;
        // The limit of 4 s is longer than PERIOD. A failure here returns from this helper alone,
        // so callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(hand().runUntil([&] { return g->launches > before; }, 4));
        // One STEP past the wait, so that the alignment has run when the caller reads the numbers.
        run(MoleculeGameMain::ALIGN_WAIT + STEP);
    }

    MoleculeGameMain* g = nullptr;
};

TEST_F(MoleculeGameTest, TheSceneHoldsLaunchersInsideTheBoundsAndMoleculesOfNumberedAtoms) {
    ASSERT_GE(g->spawners.size(), 2u) << "two launches in a row need two launchers";
    for (const auto& s : g->spawners) {
        ASSERT_TRUE(s);
        const eng::Vec3 at = s->transform().position();
        // A launcher beyond a bound would have its molecules removed as soon as they appeared.
        EXPECT_GT(at.x, Molecule_Script::MIN_X);
        EXPECT_LT(at.x, Molecule_Script::MAX_X);
        EXPECT_GT(at.y, Molecule_Script::MIN_Y);
        EXPECT_LT(at.y, Molecule_Script::MAX_Y);
        EXPECT_TRUE(s->goToThisPositions);
        EXPECT_GT(s->LauchForce, 0);
        ASSERT_FALSE(s->spawnTemplates.empty());
        for (const eng::Template& t : s->spawnTemplates) {
            ASSERT_TRUE(t);
            auto* m = t.root()->getComponent<Molecule_Script>();
            ASSERT_NE(m, nullptr);
            ASSERT_NE(t.root()->getComponent<eng::Rigidbody2D>(), nullptr);
            ASSERT_FALSE(m->atom.empty());
            for (const auto& a : m->atom) {
                ASSERT_TRUE(a);
                EXPECT_EQ(a->object().parent(), t.root()) << "an atom's parent is its molecule";
                EXPECT_NE(a->object().getComponent<eng::Collider2D>(), nullptr);
                for (const auto& d : a->atomNumbers) EXPECT_TRUE(d);
            }
        }
    }
    EXPECT_TRUE(g->stretchFX);
    EXPECT_TRUE(g->lifeHUD);
    // PERIOD above is built on this delay, so a change in the scene must be made there too.
    EXPECT_FLOAT_EQ(g->delay, 3.25f);
    EXPECT_EQ(g->toAsk, 10);
}

TEST_F(MoleculeGameTest, MoleculesComeEvery335sNeverTwiceFromOneLauncherWithAtomsOfOneParity) {
    int launches = 0, previous = g->lastSpawner;
    std::vector<int> seen(g->spawners.size());
    while (launches < 24) {
        ASSERT_NO_FATAL_FAILURE(nextMolecule());
        ++launches;
        // Comparing with the launcher before is enough, since the rule forbids just an immediate
        // repeat.
        EXPECT_NE(g->lastSpawner, previous) << "launch " << launches;
        previous = g->lastSpawner;
        ++seen[static_cast<std::size_t>(g->lastSpawner)];
        const auto& atoms = g->molecula->atom;
        for (const auto& a : atoms) {
            EXPECT_GE(a->nr, 100);
            EXPECT_LE(a->nr, 999);
            // The first atom sets the parity that the others must share; the digits are then
            // compared with `nr` to show that the alignment also redrew them.
            EXPECT_EQ(a->nr % 2, atoms[0]->nr % 2);
            EXPECT_EQ(shown(*a), a->nr);
        }
        EXPECT_LE(molecules().size(), 4u) << "those that flew off were removed";
    }
    for (int n : seen) EXPECT_GT(n, 0) << "every launcher is used";
    // Taken right after one alignment and compared right after the next, so the wait inside
    // nextMolecule() cancels out and one full PERIOD remains.
    const double at = engine().time().time;
    ASSERT_NO_FATAL_FAILURE(nextMolecule());
    EXPECT_NEAR(engine().time().time - at, PERIOD, 0.1);
}

TEST_F(MoleculeGameTest, ATapOnAnyAtomOfAnOddMoleculeCountsOnceAndRemovesIt) {
    ASSERT_NO_FATAL_FAILURE(nextMolecule());
    Molecule_Script& m = heldInView();
    setParity(m, 1);
    // The last atom is tapped here and the first one in other tests, so the result does not hang
    // on one particular atom.
    eng::Object& last = m.atom.back()->object();
    tap(last);
    EXPECT_EQ(g->Asked, 1);
    EXPECT_EQ(bursts(), 1);
    EXPECT_FALSE(g->molecula) << "the whole molecule is gone";
    EXPECT_EQ(outcome(), Outcome::Playing);
    EXPECT_EQ(g->lifeHUD->_currentLifes, 3);
}

TEST_F(MoleculeGameTest, ATapOnAnEvenMoleculeCostsAHeartAndItFliesOn) {
    ASSERT_NO_FATAL_FAILURE(nextMolecule());
    Molecule_Script& m = heldInView();
    setParity(m, 0);
    tap(m.atom.front()->object());
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "Bad Click"));
    EXPECT_EQ(g->lifeHUD->_currentLifes, 2);
    EXPECT_EQ(g->Asked, 0);
    ASSERT_TRUE(g->molecula);
    const float x = m.transform().position().x;
    run(0.5f);
    // At 2.5 units a second it covers about 1.25 in this time, so 0.5 leaves ample room.
    EXPECT_GT(m.transform().position().x, x + 0.5f) << "still flying";
}

TEST_F(MoleculeGameTest, AnEvenMoleculeTappedAgainOnAnyAtomOnlyClicks) {
    ASSERT_NO_FATAL_FAILURE(nextMolecule());
    Molecule_Script& m = heldInView();
    setParity(m, 0);
    ASSERT_GE(m.atom.size(), 2u);
    tap(m.atom.front()->object());
    // Counted after the first tap, so that the two further taps alone make up the difference.
    const int clicks = plays("click");
    tap(m.atom.front()->object());
    tap(m.atom[1]->object());
    EXPECT_EQ(g->lifeHUD->_currentLifes, 2) << "one heart for one molecule";
    EXPECT_EQ(log.count(eng::LogLevel::Info, "Bad Click"), 1);
    EXPECT_EQ(plays("bad"), 1);
    EXPECT_EQ(plays("click"), clicks + 2);
}

TEST_F(MoleculeGameTest, TheLastHeartLostOnEvenMoleculesLosesTheGame) {
    const int hearts = g->lifeHUD->_currentLifes;
    // Each heart needs a molecule of its own, because tapping the same even one again costs
    // nothing.
    for (int miss = 1; miss <= hearts; ++miss) {
        ASSERT_NO_FATAL_FAILURE(nextMolecule());
        Molecule_Script& m = heldInView();
        setParity(m, 0);
        tap(m.atom.front()->object());
        EXPECT_EQ(outcome(), miss == hearts ? Outcome::Lost : Outcome::Playing) << miss;
    }
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "END GAME BAD"));
    EXPECT_TRUE(requestedOutro().ends_with("b.mp4")) << requestedOutro();
}

TEST_F(MoleculeGameTest, TheTenthGoodTapWinsAndTheNinthDoesNot) {
    for (int good = 1; good <= 10; ++good) {
        ASSERT_NO_FATAL_FAILURE(nextMolecule());
        Molecule_Script& m = heldInView();
        setParity(m, 1);
        tap(m.atom.front()->object());
        EXPECT_EQ(g->Asked, good);
        // Even the tenth good tap leaves the game playing at this point: its message is logged at
        // once, but the win comes a little later.
        EXPECT_EQ(outcome(), Outcome::Playing) << good;
        EXPECT_EQ(log.contains(eng::LogLevel::Info, "THE GAME IS END"), good == 10);
    }
    run(1.1f);  // the last molecule's burst is seen
    EXPECT_EQ(outcome(), Outcome::Won);
    EXPECT_TRUE(requestedOutro().ends_with("g.mp4")) << requestedOutro();
}

TEST_F(MoleculeGameTest, AMoleculeIsRemovedJustBeyondEachBoundAndKeptJustInside) {
    const struct {
        float x, y;
        bool removed;
    } cases[] = {
        {0, -9.33f, true}, {0, -9.31f, false}, {0, 11.43f, true},  {0, 11.41f, false},
        {16.01f, 0, true}, {15.99f, 0, false}, {-19.67f, 0, true}, {-19.65f, 0, false},
    };
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(nextMolecule());
        Molecule_Script& m = *g->molecula;
        // With simulation on, its launch speed could carry it over the bound it was put just
        // inside of.
        m.body->setSimulated(false);  // held where it is put
        m.transform().setPosition({c.x, c.y, 0});
        frame();
        frame();
        EXPECT_EQ(!g->molecula, c.removed) << c.x << ", " << c.y;
        // A molecule that was kept is cleared away by hand, so that it does not stay on screen
        // during the later cases.
        if (g->molecula) eng::destroy(m.object());
    }
}

TEST_F(MoleculeGameTest, ASlowMoleculeSpeedsUpToTwoUnitsASecond) {
    ASSERT_NO_FATAL_FAILURE(nextMolecule());
    Molecule_Script& m = heldInView();
    m.body->setVelocity({0.5f, 0});
    run(0.5f);
    EXPECT_GE(m.body->velocity().length(), Molecule_Script::MIN_SPEED);
    // The upper limit shows that the speeding up stops close to the minimum instead of going on.
    EXPECT_LT(m.body->velocity().length(), Molecule_Script::MIN_SPEED * 1.11f);
}

// A good tap in the first 0.1 s bursts the molecule before its numbers are aligned; the
// launches must go on after it.
TEST_F(MoleculeGameTest, AGoodTapBeforeTheNumbersAreAlignedKeepsTheLaunchesGoing) {
    const int before = g->launches;
    // nextMolecule() is not used, since it would run past the alignment that this test has to come
    // before.
    ASSERT_TRUE(hand().runUntil([&] { return g->launches > before; }, 4));
    Molecule_Script& m = heldInView();
    Atom& first = *m.atom.front();
    first.nr = 357;  // its first number, odd, as drawn
    first.setSprites();
    tap(first.object());
    EXPECT_EQ(g->Asked, 1) << "judged on the first drawn number";
    EXPECT_FALSE(g->molecula);
    // The tapped molecule is launch before + 1, so a greater count means that a new one has
    // followed it.
    ASSERT_TRUE(hand().runUntil([&] { return g->launches > before + 1; }, PERIOD + 0.2f))
        << "a molecule is launched again";
    run(MoleculeGameMain::ALIGN_WAIT + STEP);
    ASSERT_TRUE(g->molecula);
    // The early burst must not upset the alignment of the molecule after it.
    for (const auto& a : g->molecula->atom) EXPECT_EQ(a->nr % 2, g->molecula->atom[0]->nr % 2);
}

}  // namespace
