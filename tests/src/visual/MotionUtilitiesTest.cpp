/*
 * Checks small helpers for motion and for the game's display, each in an engine of its own: a
 * following camera, an object that turns towards a point, angle and launch functions, a row of
 * hearts and a spawner. The tests place objects by hand, step the engine where a result needs a
 * frame, and then compare transforms, velocities or logged messages. Set-up order matters in
 * several of them: the camera takes its offset when it starts, so the target moves only after a
 * first step, and the hearts are listed before their display is activated.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "src/gameutil/LifeHUD.h"
#include "src/gameutil/LookAtMouse.h"
#include "src/gameutil/Spawner.h"
#include "src/visual/FollowerCam.h"
#include "src/visual/Geom.h"

using TavroUtils::GameUtil::LifeHUD;
using TavroUtils::GameUtil::LookAtMouse;
using TavroUtils::Visual::FollowerCam;
using TavroUtils::Visual::Geom;

namespace {

TEST(FollowerCamTest, FollowsOnlyTheAxesAskedForWithinItsBounds) {
    eng::Engine engine;
    eng::Object& target = engine.createObject("Hero");
    eng::Object& camera = engine.createObject("Camera");
    camera.transform().setPosition({0, 2, -10});
    auto& follow = camera.addComponent<FollowerCam>();
    follow.target = &target;
    follow.followOnX = true;
    follow.constrainedOnX = true;
    follow.minX = 0;
    follow.maxX = 10;
    engine.step(0.02f);  // starts: the offset to the target is (0, 2, -10)
    const float xs[] = {4, 15, -3};
    // The x offset is 0, so the camera would go to the target's own x, held within 0 to 10: 4
    // passes, 15 becomes 10 and -3 becomes 0. The target's y of 7 must leave the camera's y at 2.
    const float expected[] = {4, 10, 0};
    for (int i = 0; i < 3; ++i) {
        target.transform().setPosition({xs[i], 7, 0});
        engine.step(0.02f);
        EXPECT_FLOAT_EQ(camera.transform().position().x, expected[i]);
        EXPECT_FLOAT_EQ(camera.transform().position().y, 2) << "y is not followed";
        EXPECT_FLOAT_EQ(camera.transform().position().z, -10);
    }
}

TEST(FollowerCamTest, SmoothFollowApproachesTheTargetWithoutJumping) {
    eng::Engine engine;
    eng::Object& target = engine.createObject("Hero");
    eng::Object& camera = engine.createObject("Camera");
    auto& follow = camera.addComponent<FollowerCam>();
    follow.target = &target;
    follow.followOnX = true;
    follow.useSmoothFollow = true;
    follow.smoothing = 0.3f;
    engine.step(0.02f);
    target.transform().setPosition({5, 0, 0});
    engine.step(0.02f);
    const float first = camera.transform().position().x;
    EXPECT_GT(first, 0);
    // One frame of 0.02 s is short against a smoothing of 0.3, so the camera may cover only a
    // small part of the 5 units. A jump straight to the target would fail here.
    EXPECT_LT(first, 1);
    // 200 frames are 4 s, many times the smoothing, so the camera should have settled by then.
    for (int i = 0; i < 200; ++i) engine.step(0.02f);
    EXPECT_NEAR(camera.transform().position().x, 5, 0.05) << "the look ahead has died away";
}

TEST(LookAtMouseTest, TurnsItsUpAxisTowardsThePointWithinItsLimits) {
    eng::Engine engine;
    auto& look = engine.createObject("Cannon").addComponent<LookAtMouse>();
    // Off, so that only the LookAtCoord calls below turn the object.
    look.AutoLook = false;
    look.LookAtCoord({0, 5, 0});
    EXPECT_NEAR(look.transform().eulerAngles().z, 0, 1e-3);
    look.LookAtCoord({5, 0, 0});
    // Up is a rotation of 0, so a point on the right needs a quarter turn clockwise, and -90 reads
    // back as 270.
    EXPECT_NEAR(look.transform().eulerAngles().z, 270, 1e-3) << "a turn of -90";
    look.clamp = true;
    // The limits apply to the direction measured from the x axis, before the 90 degrees for the up
    // axis are taken off. The point (5, 0, 0) lies at 0 degrees, is raised to 60, and 60 - 90 =
    // -30 reads back as 330.
    look.minAngle = 60;
    look.maxAngle = 120;
    look.LookAtCoord({5, 0, 0});
    EXPECT_NEAR(look.transform().eulerAngles().z, 330, 1e-3) << "clamped to 60, turned by -30";
    look.Sleep(0.5f);
    engine.step(0.1f);
    EXPECT_TRUE(look.IsSleeping());
    // This point lies at 90 degrees, inside the limits, so an awake object would turn to 0.
    // Staying at 330 shows that the call was ignored, with only 0.1 s of the 0.5 s sleep gone.
    look.LookAtCoord({0, 5, 0});
    EXPECT_NEAR(look.transform().eulerAngles().z, 330, 1e-3) << "asleep";
    look.WakeUp();
    EXPECT_FALSE(look.IsSleeping());
}

TEST(GeomTest, AnglesMidpointsAndLaunches) {
    // Angles are brought into one turn: -30 + 360 = 330, and 720 is two whole turns, so 0.
    EXPECT_FLOAT_EQ(Geom::normalRotation(-30), 330);
    EXPECT_FLOAT_EQ(Geom::normalRotation(720), 0);
    EXPECT_EQ(Geom::getMidPont({0, 0, 0}, {2, 4, 6}), (eng::Vec3{1, 2, 3}));

    eng::Engine engine;
    eng::Object& rock = engine.createObject("Rock");
    try {
        // The rock has no body yet, so this must throw; the next line is reached only if it does
        // not.
        Geom::launchObj(rock, {0, 0, 0}, {1, 0, 0}, 10);
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "You can only launch an object with rigidbody2D!");
    }
    auto& body = rock.addComponent<eng::Rigidbody2D>();
    // Without gravity the step cannot bend the path, so the velocity keeps the exact 4 to 3 ratio
    // of the line to the target.
    body.setGravityScale(0);
    Geom::launchObj(rock, {0, 0, 0}, {3, 4, 0}, 100);
    engine.step(0.02f);
    const eng::Vec2 v = body.velocity();
    EXPECT_GT(v.x, 0);
    EXPECT_NEAR(v.y / v.x, 4.0 / 3.0, 1e-3) << "along the line to the target";
}

TEST(LifeHUDTest, HidesHeartsRightToLeftAndNeverGoesBelowZero) {
    eng::Engine engine;
    eng::LogCapture log;
    eng::Object& hud = engine.createObject("Hearts");
    // Inactive until the hearts are listed, because the number of lives is taken from the list on
    // activation: it is already 3 below, without a step.
    hud.setActive(false);
    auto& life = hud.addComponent<LifeHUD>();
    std::vector<eng::SpriteRenderer*> hearts;
    for (int i = 0; i < 3; ++i) {
        hearts.push_back(&engine.createObject("Heart" + std::to_string(i), &hud)
                              .addComponent<eng::SpriteRenderer>());
        life.hearts.emplace_back(hearts.back());
    }
    hud.setActive(true);
    EXPECT_EQ(life._currentLifes, 3);
    EXPECT_EQ(life.decreaseLifes(), 2);
    // The last heart in the list goes first, so the list has to run from left to right.
    EXPECT_FALSE(hearts[2]->enabled());
    EXPECT_TRUE(hearts[1]->enabled());
    EXPECT_EQ(life.decreaseLifes(), 1);
    EXPECT_EQ(life.decreaseLifes(), 0);
    EXPECT_FALSE(hearts[0]->enabled());
    EXPECT_TRUE(log.entries().empty());
    // With no lives left the count stays at 0 and an error is logged. The log was checked to be
    // empty just before, so the message comes from this call.
    EXPECT_EQ(life.decreaseLifes(), 0);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "Lives tryed to diip below 0. Bug?"));
}

}  // namespace

namespace {

TEST(SpawnerTest, CopiesEveryTemplateOnceInARoundAndLaunchesItAtTheTarget) {
    eng::EngineOptions options;
    options.contentRoot = TAVRO_TEST_DIR "/src/visual/fixtures/content";
    options.randomSeed = 4;
    eng::Engine engine(options);
    eng::Object& goal = engine.createObject("Goal");
    goal.transform().setPosition({0, 10, 0});
    auto& spawner = engine.createObject("Spawner").addComponent<Spawner>();
    spawner.spawnTemplates = {engine.loadTemplate("templates/Red.json"),
                              engine.loadTemplate("templates/Blue.json")};
    spawner.goToThisPositions = &goal;
    spawner.LauchForce = 50;
    // Called by hand because the copies are spawned before the engine has made a step.
    spawner.Init();
    std::vector<std::string> names;
    std::vector<eng::Object*> copies;
    for (int i = 0; i < 4; ++i) {
        copies.push_back(spawner.SpawnWaves());
        names.push_back(copies.back()->name());
    }
    // Four copies of two templates are two rounds, so names are compared only within a round. The
    // last of one round and the first of the next may be the same, which is why names[1] and
    // names[2] are not compared.
    EXPECT_NE(names[0], names[1]) << "no repeat until both were used";
    EXPECT_NE(names[2], names[3]);
    // The velocities are read after a frame has applied the launch. The goal is straight above the
    // spawner, so x must stay at 0.
    engine.step(0.02f);
    for (eng::Object* c : copies) {
        const eng::Vec2 v = c->getComponent<eng::Rigidbody2D>()->velocity();
        EXPECT_NEAR(v.x, 0, 1e-4);
        EXPECT_GT(v.y, 0) << "launched up towards the goal";
    }
}

}  // namespace
