/*
 * Turns the child's taps into single pushes on the robot's rigid body and lets its collisions
 * decide what follows. start ties buttons, arrows and collider to their handlers and sets the
 * magnet's timer going. Each accepted tap ends in push, a colour tap also storing its index; a
 * bump stops the robot and compares that index with the magnet's colour at that moment. canClick
 * opens taps at the end of start and closes them at the bad robot, after which LevelDone is
 * raised.
 */
#include "games/RobotMagnetLevelManager/RobotMagnet.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "src/events/ColliderEventSystem.h"
#include "src/events/MouseEventSystem.h"
#include "src/events/ParticleSystemEvent.h"

namespace Games::cap6game7 {

using TavroUtils::Events::ColliderEventSystem;
using TavroUtils::Events::MouseEventSystem;
using TavroUtils::Events::MouseEventType;

namespace {

// Headings in degrees, counted as push needs them for cos and sin.
constexpr float RIGHT = 0, UP = 90, LEFT = 180, DOWN = 270;

void setAlpha(eng::Object& button, float alpha) {
    button.forEachInChildren<eng::SpriteRenderer>(
        [alpha](eng::SpriteRenderer& s) {
            eng::Color c = s.color();
            c.a = alpha;
            s.setColor(c);
        },
        true);
}

}  // namespace

void RobotMagnet::describe(eng::Describe<RobotMagnet>& d) {
    d.field("androidButtons", &RobotMagnet::androidButtons)
        .field("goodEffectTemplate", &RobotMagnet::goodEffectTemplate)
        .field("splashEffectTemplate", &RobotMagnet::splashEffectTemplate)
        .field("robot", &RobotMagnet::robot)
        .field("robotRocket", &RobotMagnet::robotRocket)
        .field("robotBody", &RobotMagnet::robotBody)
        .field("buttons", &RobotMagnet::buttons)
        .field("robotColors", &RobotMagnet::robotColors)
        .field("buildings", &RobotMagnet::buildings)
        .field("badRobot", &RobotMagnet::badRobot)
        .field("magnet", &RobotMagnet::magnet)
        .field("magnetColorChangeTimer", &RobotMagnet::magnetColorChangeTimer)
        .field("robotAttractForce", &RobotMagnet::robotAttractForce)
        .method("changeMagnetColor", &RobotMagnet::changeMagnetColor);
}

void RobotMagnet::start() {
    for (std::size_t k = 0; k < buttons.size(); ++k) {
        if (!buttons[k]) continue;
        const int index = static_cast<int>(k);
        buttons[k]->getOrAddComponent<MouseEventSystem>().MouseEvent.add(
            *this, [this, index](eng::Object&, MouseEventType type) {
                if (type == MouseEventType::CLICK) onColorButton(index);
            });
    }
    for (std::size_t i = 0; i < androidButtons.size(); ++i) {
        if (!androidButtons[i]) continue;
        androidButtons[i]->setActive(true);
        const int index = static_cast<int>(i);
        androidButtons[i]->getOrAddComponent<MouseEventSystem>().MouseEvent.add(
            *this, [this, index](eng::Object&, MouseEventType type) {
                if (type == MouseEventType::CLICK) onArrow(index);
            });
    }
    if (robot)
        robot->getOrAddComponent<ColliderEventSystem>().ColliderEntered.add(
            *this,
            [this](ColliderEventSystem&, eng::Collider2D& other) { onRobotCollision(other); });
    // The timer goes by the name registered in describe, so the strings there, here and in
    // cancelInvoke must agree. The first switch comes after one whole interval, 5 s by default.
    invokeRepeating("changeMagnetColor", magnetColorChangeTimer, magnetColorChangeTimer);
    canClick = true;
}

int RobotMagnet::magnetColor() const {
    return magnet ? static_cast<int>(magnet->CurrentChildIndex()) : 0;
}

// Changes the magnet alone: a robot already moving keeps its course, and the new colour counts
// from the next colour tap or bump.
void RobotMagnet::changeMagnetColor() {
    if (magnet) magnet->setCurrentChildIndex(magnetColor() == 0 ? 1 : 0);
}

void RobotMagnet::onColorButton(int k) {
    if (!canClick) return;
    colorClickedIndex = k;
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]) setAlpha(*buttons[i], static_cast<int>(i) == k ? 0.5f : 1.0f);
    auto* look = robot ? robot->getComponent<eng::SpriteRenderer>() : nullptr;
    if (look && k >= 0 && k < static_cast<int>(robotColors.size()))
        look->setColor(robotColors[static_cast<std::size_t>(k)]);
    DoSound.raise(SOUND_CLICK);
    // With the magnet at 1, button 0 pulls right and counts as a step forward, while button 1
    // pushes left and raises no Steered.
    if (magnetColor() != k) Steered.raise();
    push(magnetColor() == k ? LEFT : RIGHT);
}

// Leaves colorClickedIndex as it is, so the colour chosen before still decides the next bump: with
// colour 0 and magnet 1, an upward push that ends at a building turns into a pull to the right.
void RobotMagnet::onArrow(int index) {
    if (!canClick) return;
    eng::log::info(index == 0 ? "up" : "down");
    DoSound.raise(SOUND_CLICK);
    Steered.raise();
    push(index == 0 ? UP : DOWN);
}

void RobotMagnet::push(float degrees) {
    if (!robotBody) return;
    // The old motion is cleared first, or the new force would add to it and the robot would leave
    // its axis.
    robotBody->setVelocity({0, 0});
    robotBody->setRotation(degrees);
    const float radians = degrees * 3.14159265f / 180;
    // In floats the cosine of 90 degrees is tiny but not zero; rounding makes each factor -1, 0 or
    // 1, so UP with a force of 50 gives exactly (0, 50).
    robotBody->addForce({std::round(std::cos(radians)) * robotAttractForce,
                         std::round(std::sin(radians)) * robotAttractForce});
    if (robotRocket) robotRocket->setActive(true);
}

void RobotMagnet::stop() {
    if (robotBody) robotBody->setVelocity({0, 0});
    if (robotRocket) robotRocket->setActive(false);
}

void RobotMagnet::onRobotCollision(eng::Collider2D& other) {
    const std::string& name = other.object().name();
    if (name.find("btn") != std::string::npos) return;
    if (name.find("bad_robot") != std::string::npos) {
        // Only the first contact wins; later ones find canClick closed and raise nothing more.
        if (!canClick) return;
        canClick = false;
        cancelInvoke("changeMagnetColor");
        if (robotRocket) robotRocket->setActive(false);
        DoSound.raise(SOUND_GOOD);
        const eng::Vec3 at = robot ? robot->transform().position() : transform().position();
        eng::Object* effect =
            goodEffectTemplate ? &eng::instantiate(goodEffectTemplate, at) : nullptr;
        auto* ends =
            effect ? effect->getComponent<TavroUtils::Events::ParticleSystemEvent>() : nullptr;
        // LevelDone normally waits for the effect to finish. With no effect, or one that cannot
        // report its end, it is raised at once, or the level would never end.
        if (!ends) {
            LevelDone.raise();
            return;
        }
        ends->ParticleSystemDone.add(
            *this, [this](TavroUtils::Events::ParticleSystemEvent&) { LevelDone.raise(); });
        return;
    }
    stop();
    // colorClickedIndex starts at -1, which is neither colour, so a bump before the first choice
    // also pulls right.
    if (colorClickedIndex != magnetColor()) push(RIGHT);
}

}  // namespace Games::cap6game7

ENG_COMPONENT(Games::cap6game7::RobotMagnet);
