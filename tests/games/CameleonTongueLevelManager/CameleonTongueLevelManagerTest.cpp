// Chameleon tongue (cap6game2), played through the real input path: the tongue shot at a
// pressed point, what its tip does with each kind of piece, letting go, the levels in
// order and the replay button.

#include <gtest/gtest.h>

#include <algorithm>

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/spring_joint2d.h"
#include "games/CameleonTongueLevelManager/CameleonController.h"
#include "games/CameleonTongueLevelManager/CameleonTongueGame.h"
#include "games/CameleonTongueLevelManager/CameleonTongueLevelManager.h"
#include "src/sound/SoundManager.h"
#include "tests/games/play/Winners.h"
#include "tests/games/support/GameFixture.h"

namespace {

using Games::cap6game2::CameleonController;
using Games::cap6game2::CameleonTongueLevelManager;
using Outcome = tavro_test::GameFixture::Outcome;

// The helpers look everything up again at each call through the manager's current level, so after
// a replay they give the new copy's objects. A reference taken before a replay belongs to the
// level that went away; fetch pieces after goToLevel.
class ChameleonTongueTest : public tavro_test::GameFixture {
protected:
    ChameleonTongueTest() : GameFixture("cap6game2") {}

    CameleonTongueLevelManager& g() { return game<CameleonTongueLevelManager>(); }
    eng::Object& level() { return g().currentLevel->object(); }
    // The result of find is dereferenced unchecked, so the name must exist in the level being
    // shown.
    eng::Object& piece(const char* name) { return *level().find(name); }
    CameleonController& chameleon() {
        return *level().getComponentInChildren<CameleonController>();
    }
    eng::Object& tip() { return *chameleon().tongueTop; }
    // Plays the level index `index` (from 0) by replaying until it is shown.
    void goToLevel(int index) {
        // The replay button builds whichever level this index names, so setting it first reaches a
        // later level without winning those before it. Index 2 shows the third level.
        g().currentLevelIndex = index;
        tap("Replay");
        run(0.5f);
    }
    // Leaves the finger down after one frame, in which the game sees the press. Each press needs
    // its own release, or the hand stays held for the rest of the test.
    void press(eng::Vec2 at) {
        hand().move(at);
        hand().down(at);
        frame();
    }
    void release(eng::Vec2 at) {
        hand().up(at);
        frame();
    }
    // Gives the point where the piece is at the time of the call. The tests keep the value,
    // because a pulled piece moves on while the finger stays where it was.
    eng::Vec2 on(const char* name) { return hand().pointOf(tavro_test::pathOf(piece(name))); }
    // Both conditions are needed: a tip stuck to a piece may have a small local position too, but
    // measured from that piece and not from the chameleon.
    bool atRest() {
        return tip().parent() == &chameleon().object() &&
               tip().transform().localPosition().length() < 0.01f;
    }
};

TEST_F(ChameleonTongueTest, TheTipSticksToTheDiscWhichIsPulledInAndTheLevelEndsOnce) {
    ASSERT_EQ(g().currentLevelIndex, 0);
    eng::Object& disc = piece("CD");
    auto* spring = disc.getComponent<eng::SpringJoint2D>();
    const eng::Vec2 at = on("CD");
    press(at);
    EXPECT_EQ(plays("click"), 1) << "a shot clicks";
    // The tip is reparented to what it sticks to, so its parent tells what holds it.
    ASSERT_TRUE(hand().runUntil([&] { return tip().parent() == &disc; }, 2)) << "the tip sticks";
    EXPECT_TRUE(spring->enabled());
    EXPECT_EQ(chameleon().attachedSpring.get(), spring);
    EXPECT_EQ(tip().getComponent<eng::Rigidbody2D>()->bodyType(), eng::RigidbodyType2D::Kinematic);
    ASSERT_TRUE(hand().runUntil([&] { return !disc.activeSelf(); }, 6))
        << "pulled onto the chameleon";
    EXPECT_EQ(plays("good"), 1);
    EXPECT_FALSE(chameleon().canClick);
    // The finger is still down and the disc already gone: another half second shows that holding
    // on does not count the win again.
    run(0.5f);
    EXPECT_EQ(plays("good"), 1) << "won once";
    release(at);
    ASSERT_TRUE(hand().runUntil([&] { return g().currentLevelIndex == 1; }, 4))
        << "after the effect";
    EXPECT_EQ(level().name(), "Level2");
}

TEST_F(ChameleonTongueTest, TheHeadStaysOnTheBodyWhileTheTonguePullsTheDiscIn) {
    eng::Object& disc = piece("CD");
    eng::Object& head = *piece("cameleonHead").find("HeadLook");
    const eng::Vec3 body = piece("cameleonBody").transform().position();
    // Measured before the press, as the distance that the later frames are compared with.
    const float rest = (head.transform().position() - body).length();
    const eng::Vec2 at = on("CD");
    press(at);
    float farthest = rest;
    // Pulled from the right down onto the chameleon's body, the tip ends below the mouth.
    while (disc.activeSelf() && engine().time().now() < 10) {
        // Checked frame by frame, since a head that left the body and came back would look right
        // at the end. The loop also stops at 10 s of engine time, so a disc that never arrives
        // fails the assertion below instead of hanging the test.
        frame();
        farthest = std::max(farthest, (head.transform().position() - body).length());
        const float tilt = chameleon().transform().eulerAngles().z;
        // Brings the angle into the range around zero that the limits use: 350 becomes -10, while
        // 20 stays 20.
        const float signedTilt = tilt > 180 ? tilt - 360 : tilt;
        ASSERT_GE(signedTilt, CameleonController::MIN_HEAD_TILT - 0.01f);
        ASSERT_LE(signedTilt, CameleonController::MAX_HEAD_TILT + 0.01f);
    }
    ASSERT_FALSE(disc.activeSelf()) << "the disc reached the chameleon";
    EXPECT_LT(farthest, rest + 0.6f) << "the head never left the body";
    release(at);
}

TEST_F(ChameleonTongueTest, APressWhileTheTongueFliesStartsNoSecondShot) {
    const eng::Vec2 at = on("CD");
    press(at);
    frame();  // the launch force acts in the next fixed step
    ASSERT_TRUE(chameleon().isMouseDown);
    // Read after the extra frame, so that it holds the direction of the shot under way. A second
    // shot would turn it towards the other point.
    const eng::Vec2 heading = tip().getComponent<eng::Rigidbody2D>()->velocity();
    const eng::Vec2 elsewhere = hand().pointOf(eng::Vec3(0, 4, 0));
    hand().down(elsewhere);  // a second press, the first not lifted
    frame();
    EXPECT_EQ(plays("click"), 1) << "no second shot";
    const eng::Vec2 now = tip().getComponent<eng::Rigidbody2D>()->velocity();
    EXPECT_NEAR(now.x, heading.x, 0.01f);
    EXPECT_NEAR(now.y, heading.y, 0.01f);
    release(elsewhere);
}

TEST_F(ChameleonTongueTest, LettingGoPullsTheTongueBackAndLetsGoOfTheDisc) {
    eng::Object& disc = piece("CD");
    const eng::Vec2 at = on("CD");
    press(at);
    ASSERT_TRUE(hand().runUntil([&] { return tip().parent() == &disc; }, 2));
    // Long enough for the pull to be under way, short enough that the disc has not arrived; the
    // last check relies on that.
    run(0.2f);
    release(at);
    EXPECT_FALSE(disc.getComponent<eng::SpringJoint2D>()->enabled());
    EXPECT_FALSE(chameleon().attachedSpring);
    // The springs are let go in the frame of the release, but the tip needs a moment to travel
    // home.
    run(0.2f);
    EXPECT_TRUE(atRest());
    EXPECT_TRUE(disc.activeSelf()) << "let go before it arrived";
}

TEST_F(ChameleonTongueTest, TheBackgroundSendsTheTipBackWhileTheFingerIsStillDown) {
    const eng::Vec2 emptyCorner = hand().pointOf(eng::Vec3(8, 3.5f, 0));
    press(emptyCorner);
    // The tip is at rest before the shot as well, so the wait for its return would end at once
    // without first seeing it leave.
    ASSERT_TRUE(hand().runUntil([&] { return !atRest(); }, 0.2f)) << "the tongue flies";
    ASSERT_TRUE(hand().runUntil([&] { return atRest(); }, 3)) << "back without a release";
    // The flag follows the shot and not the finger: it is cleared here although the finger has not
    // been lifted.
    EXPECT_FALSE(chameleon().isMouseDown);
    release(emptyCorner);
}

TEST_F(ChameleonTongueTest, MetalIsPushedAndSendsTheTipBack) {
    goToLevel(2);
    eng::Object& metal = piece("metal_top");
    const eng::Vec3 before = metal.transform().position();
    const eng::Vec2 at = on("metal_top");
    press(at);
    ASSERT_TRUE(hand().runUntil([&] { return !atRest(); }, 0.2f));
    ASSERT_TRUE(hand().runUntil([&] { return atRest(); }, 3));
    // The length of the difference accepts a push in any direction.
    EXPECT_GT((metal.transform().position() - before).length(), 0.01f) << "pushed";
    EXPECT_NE(tip().parent(), &metal);
    release(at);
}

TEST_F(ChameleonTongueTest, WoodIsPulledAsideWhileHeldAndStaysWhenLetGo) {
    goToLevel(1);
    eng::Object& wood = piece("wood1");
    const float startY = wood.transform().position().y;
    const eng::Vec2 at = on("wood1");
    press(at);
    ASSERT_TRUE(hand().runUntil([&] { return tip().parent() == &wood; }, 2));
    run(1.5f);
    release(at);
    const float pulledY = wood.transform().position().y;
    // Read one frame after the release, so nearly the whole way was covered while the wood was
    // held.
    EXPECT_LT(pulledY, startY - 2) << "towards its spring's anchor";
    EXPECT_FALSE(wood.getComponent<eng::SpringJoint2D>()->enabled());
    run(1);
    // Some drift is allowed after the release, but a spring still pulling for this second would
    // carry the wood further.
    EXPECT_NEAR(wood.transform().position().y, pulledY, 0.5f);
    EXPECT_TRUE(atRest());
}

TEST_F(ChameleonTongueTest, TheRingHoldsTheTipUntilTheRelease) {
    goToLevel(3);
    eng::Object& ring = piece("circle1");
    const eng::Vec2 at = on("circle1");
    press(at);
    ASSERT_TRUE(hand().runUntil([&] { return tip().parent() == &ring; }, 2));
    // The ring is held by the tip's own spring, unlike the disc and the wood, which are pulled by
    // a spring on the piece.
    EXPECT_TRUE(chameleon().tongueTopSpring->enabled());
    run(0.5f);
    EXPECT_EQ(tip().parent(), &ring);
    release(at);
    EXPECT_FALSE(chameleon().tongueTopSpring->enabled());
    run(0.2f);
    EXPECT_TRUE(atRest());
}

TEST_F(ChameleonTongueTest, ReplayShowsTheCurrentLevelAfresh) {
    const eng::Vec2 at = on("CD");
    press(at);
    run(0.5f);
    release(at);
    // Kept only to compare addresses. The replay destroys this level, so nothing may be read
    // through the pointer afterwards.
    const eng::Object* before = &level();
    tap("Replay");
    run(0.1f);
    EXPECT_NE(&level(), before);
    EXPECT_EQ(g().currentLevelIndex, 0);
    EXPECT_TRUE(atRest());
}

// Counts the frames in which its object took part in play.
struct UpdateProbe : eng::Component {
    // Points to a counter owned by the test. It must be set before the first frame, as update
    // writes through it unchecked.
    int* updates = nullptr;
    void update() override { ++*updates; }
};

TEST_F(ChameleonTongueTest, ReplayTakesTheOldLevelOutOfPlayInTheFrameOfTheTap) {
    int updates = 0;
    level().addComponent<UpdateProbe>().updates = &updates;
    // A reference of this kind turns false once its object is destroyed, which a plain pointer
    // could not show.
    eng::Ref<eng::Object> oldLevel(&level());
    frame();
    // Proves that the probe counts at all; otherwise the unchanged count after the tap would mean
    // nothing.
    ASSERT_EQ(updates, 1);
    tap("Replay");  // the level is destroyed at the end of this frame
    EXPECT_EQ(updates, 1) << "the old level played on beside the new one";
    EXPECT_FALSE(oldLevel);
    EXPECT_NE(&level(), oldLevel.get());
}

// A piece moved into the tip's way back after the release: only a shot in flight meets
// pieces, so the tip passes it and comes home.
TEST_F(ChameleonTongueTest, APieceInTheTonguesWayBackIsPassed) {
    goToLevel(1);
    eng::Object& wood = piece("wood1");
    const eng::Vec2 emptyCorner = hand().pointOf(eng::Vec3(8, 3.5f, 0));
    press(emptyCorner);
    run(0.1f);
    ASSERT_FALSE(atRest()) << "the tongue flies";
    // Taken before the release, whose frame already starts the tip on its way back.
    const eng::Vec3 tipAt = tip().transform().position();
    const eng::Vec3 mouth = chameleon().transform().position();
    release(emptyCorner);
    // Must hold before the wood is moved: with the shot still in flight, the tip would stick to
    // it.
    ASSERT_FALSE(chameleon().isMouseDown) << "on its way back";
    auto* body = wood.getComponent<eng::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    // The midpoint of the way home: with the tip at (6, 2) and the mouth at (0, 0), the wood is
    // put at (3, 1).
    body->setPosition(((tipAt + mouth) * 0.5f).xy());
    // Without speed of its own, the wood stays in the path while the tip crosses it.
    body->setVelocity({0, 0});
    run(0.3f);
    EXPECT_TRUE(atRest()) << "held by a piece it crossed on the way back";
    EXPECT_FALSE(wood.getComponent<eng::SpringJoint2D>()->enabled());
    EXPECT_FALSE(chameleon().attachedSpring);
}

TEST_F(ChameleonTongueTest, TheScriptedWinPlaysEveryLevelInOrderAndWins) {
    tavro_test::winnerFor("cap6game2")(hand());
    EXPECT_EQ(outcome(), Outcome::Won);
    // The index ends one past the last level: with four levels, 0 to 3, it is 4 after the win.
    EXPECT_EQ(g().currentLevelIndex, static_cast<int>(g().levels.size()));
    EXPECT_EQ(log.count(eng::LogLevel::Info, "End game good!"), 1);
    EXPECT_TRUE(requestedOutro().ends_with("g.mp4")) << requestedOutro();
}

// The levels as the rules need them.
TEST_F(ChameleonTongueTest, EveryLevelHoldsAChameleonADiscAndSpringsAtRest) {
    // The tests above go as far as index 3, so they need at least four levels.
    ASSERT_GE(g().levels.size(), 4u);
    for (const eng::Template& level : g().levels) {
        const eng::Object& root = *level.root();
        SCOPED_TRACE(root.name());
        EXPECT_FALSE(root.activeSelf()) << "shown only once listened to";
        // The root is inactive, so the search is told to include inactive objects.
        auto* controller = root.getComponentInChildren<CameleonController>(true);
        ASSERT_NE(controller, nullptr);
        ASSERT_TRUE(controller->eatCD);
        EXPECT_NE(controller->eatCD->name().find("CD"), std::string::npos);
        auto* discSpring = controller->eatCD->getComponent<eng::SpringJoint2D>();
        ASSERT_NE(discSpring, nullptr);
        // A spring enabled from the start would pull the disc in before the tongue had touched it.
        EXPECT_FALSE(discSpring->enabled());
        ASSERT_NE(discSpring->connectedBody(), nullptr) << "pulls towards the chameleon";
        EXPECT_NE(discSpring->connectedBody()->object().name().find("cameleon"), std::string::npos);
        EXPECT_TRUE(discSpring->enableCollision()) << "the disc must touch the chameleon";
        EXPECT_TRUE(controller->tongueTopCollider->isTrigger());
        EXPECT_FALSE(controller->tongueTopSpring->enabled());
        int woods = 0;
        for (const eng::Object* piece : root.children()) {
            if (piece->name().find("wood") == std::string::npos) continue;
            ++woods;
            auto* spring = piece->getComponent<eng::SpringJoint2D>();
            ASSERT_NE(spring, nullptr) << piece->name();
            EXPECT_FALSE(spring->enabled()) << piece->name();
        }
        // Each wood directly under the root needs its entry in the controller's list: with wood1
        // and wood2 in the level, the list must hold two springs.
        EXPECT_EQ(static_cast<int>(controller->woodSprings.size()), woods);
        for (const char* wall : {"bg_top", "bg_bottom", "bg_left", "bg_right"})
            EXPECT_NE(root.find(wall), nullptr) << wall << ": a missed shot comes back";
    }
}

}  // namespace
