/*
 * Plays a matching game in which a cannon shows a figure and the player taps a robot carrying the
 * same one. At the start each robot gets a random figure, copied to its slot, and arrayNumbers
 * collects them all as the figures still to be shot. GetFigure loads the cannon from that list,
 * SetGeometricFigure judges a tap, and a right one starts WaitAndShot. That routine flies the
 * figure to the slot, takes it off the list, drops the robot and calls for the next figure.
 * canClick stays false from the hit to the routine's end.
 */
#include "games/RobotGeom/RobotGeom.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"

namespace Games::cap4game1 {

using TavroUtils::GameUtil::Randomizer;

namespace {

// 180 divided by pi: atan2 answers in radians, while the cannon's angles are set in degrees.
constexpr float DEGREES_PER_RADIAN = 57.29578f;

// Null when the display, its shown child or the child's sprite is missing, so the result must be
// tested.
eng::SpriteRenderer* spriteOf(const RobotGeom::DigitDisplay& display) {
    eng::Object* shown = display ? display->CurrentChild() : nullptr;
    return shown ? shown->getComponent<eng::SpriteRenderer>() : nullptr;
}

}  // namespace

// WaitAndShot calls GetFigure through invoke by this name, so the two strings have to stay the
// same.
void RobotGeom::describe(eng::Describe<RobotGeom>& d) {
    d.field("goodFX", &RobotGeom::goodFX)
        .field("badFX", &RobotGeom::badFX)
        .field("lifes", &RobotGeom::lifes)
        .field("Robots", &RobotGeom::Robots)
        .field("robotColliders", &RobotGeom::robotColliders)
        .field("RobotSequence", &RobotGeom::RobotSequence)
        .field("formeGeometricPosition", &RobotGeom::formeGeometricPosition)
        .field("Tun", &RobotGeom::Tun)
        .field("tunFiguresSequence", &RobotGeom::tunFiguresSequence)
        .field("InstancePosition", &RobotGeom::InstancePosition)
        .field("TonBzzFX", &RobotGeom::TonBzzFX)
        .method("GetFigure", &RobotGeom::GetFigure);
}

void RobotGeom::start() {
    resetSounds();
    goodFXClip = addSfx(goodFX);
    badFXClip = addSfx(badFX);
    judgeSounds(goodFXClip, badFXClip);
    progress(0, FIGURES_TO_WIN);

    onTap(robotColliders, [this](int robot) { SetGeometricFigure(robot); });
    shotRobots.assign(robotColliders.size(), false);

    for (std::size_t i = 0; i < Robots.size(); ++i) {
        const int figure = draw(figuriRnd);
        if (i < RobotSequence.size() && RobotSequence[i])
            RobotSequence[i]->setCurrentChildIndex(figure);
        arrayNumbers.push_back(figure);
    }
    // Runs after the loop above because it copies the figures the robots already show.
    for (std::size_t i = 0; i < formeGeometricPosition.size() && i < RobotSequence.size(); ++i)
        if (formeGeometricPosition[i] && RobotSequence[i])
            formeGeometricPosition[i]->setCurrentChildIndex(RobotSequence[i]->CurrentChildIndex());

    // Comes last, since it draws from the list filled above.
    GetFigure();
}

// Drawing from the figures still in the list, repeats included, means the cannon asks only for one
// that a robot still carries. The wrong robots are forgotten too, as one of them may be right for
// the new figure.
void RobotGeom::GetFigure() {
    badClicks.clear();
    if (arrayNumbers.empty()) return;
    Randomizer rnd(arrayNumbers, false);
    IndexRandom = arrayNumbers[static_cast<std::size_t>(rnd.getRandom(false))];
    if (!tunFiguresSequence) return;
    tunFiguresSequence->setCurrentChildIndex(IndexRandom);
    // Read back from the display because taps are judged by comparing shown child indices.
    tunNumberIndex = static_cast<int>(tunFiguresSequence->CurrentChildIndex());
}

void RobotGeom::SetGeometricFigure(int robot) {
    const auto i = static_cast<std::size_t>(robot);
    // The cannon is busy, or the robot was shot: its figure is no longer asked for, and
    // with figures that repeat it could even be taken for the next one.
    if (!canClick || (i < shotRobots.size() && shotRobots[i])) {
        click();
        return;
    }
    if (i >= RobotSequence.size() || !RobotSequence[i]) return;
    targetIndex = robot;
    robotSeqIndex = static_cast<int>(RobotSequence[i]->CurrentChildIndex());

    if (robotSeqIndex == tunNumberIndex) {
        eng::log::info("Good Click");
        usefulTap();
        if (Tun && i < Robots.size() && Robots[i]) {
            const eng::Vec3 gap = Robots[i]->transform().position() - Tun->transform().position();
            // The 90 degrees are taken off because the cannon at angle 0 aims straight up: a robot
            // directly above gives 90 - 90 = 0, one directly to the right gives 0 - 90 = -90.
            Tun->transform().setEulerAngles(
                {0, 0, std::atan2(gap.y, gap.x) * DEGREES_PER_RADIAN - 90});
        }
        shotRobots[i] = true;
        startTask(WaitAndShot());
        // Also keeps targetIndex unchanged for the routine, which reads it again after its waits.
        canClick = false;
        ++EndGameIndex;
        // The slot the figure flies to: a swell of the robot would move it.
        showRight(i < formeGeometricPosition.size() && formeGeometricPosition[i]
                      ? &formeGeometricPosition[i]->object()
                      : nullptr);
        progress(EndGameIndex, FIGURES_TO_WIN);
        if (EndGameIndex >= FIGURES_TO_WIN) {
            eng::log::info("END GAME, GOOD");
            // The last shot lands in its slot first.
            winAfter(2);
        }
        return;
    }

    // A wrong robot costs a heart once for each figure the cannon shows; GetFigure empties the
    // list.
    eng::Object* tapped = robotColliders[i].get();
    if (std::find(badClicks.begin(), badClicks.end(), tapped) != badClicks.end()) {
        click();  // already paid for
        return;
    }
    badClicks.push_back(tapped);
    // The last heart ends the game first: the robot is seen wrong, the bad clip not heard.
    const bool lost = loseLife(lifes.get());
    showWrong(i < Robots.size() ? Robots[i].get() : nullptr);
    if (lost) return;
    eng::log::info("Bad Click");
}

eng::Task RobotGeom::WaitAndShot() {
    const auto target = static_cast<std::size_t>(targetIndex);
    eng::Ref<eng::Object> robot = target < Robots.size() ? Robots[target] : eng::Ref<eng::Object>{};
    const DigitDisplay slot =
        target < formeGeometricPosition.size() ? formeGeometricPosition[target] : DigitDisplay{};
    eng::Ref<eng::Object> figure =
        tunFiguresSequence ? tunFiguresSequence->CurrentChild() : nullptr;
    // A raw pointer into the figure, so the uses after a wait test figure as well.
    eng::SpriteRenderer* figureSprite =
        figure ? figure->getComponent<eng::SpriteRenderer>() : nullptr;

    if (figure) {
        if (InstancePosition)
            figure->transform().setPosition(InstancePosition->transform().position());
        if (figureSprite) {
            figureSprite->setSortingLayerName("Foreground1");
            fade(*figureSprite, 0, 1);
        }
        if (slot)
            eng::tween::move(*figure, slot->transform().position(), 0.5f)
                .setEase(eng::Ease::Linear);
    }
    co_await eng::wait(0.1f);

    if (figure && figureSprite) figureSprite->setSortingLayerName("Foreground3");
    if (eng::SpriteRenderer* landed = spriteOf(slot)) fade(*landed, 1, 2);
    co_await eng::wait(1.5f);

    // Removes a single entry, so repeats survive: with 3, 1 and 3 in the list, a shot 3 leaves 1
    // and 3 for the other robots. This has to happen before GetFigure draws again.
    if (const auto shot = std::find(arrayNumbers.begin(), arrayNumbers.end(), IndexRandom);
        shot != arrayNumbers.end())
        arrayNumbers.erase(shot);
    if (robot && TonBzzFX) engine().instantiate(TonBzzFX, robot->transform().position());
    if (figure && figureSprite) figureSprite->setEnabled(false);
    co_await eng::wait(2);

    if (robot) {
        // Gravity is switched on only now, so the robot holds its place until it has been hit.
        if (auto* body = robot->getComponent<eng::Rigidbody2D>()) body->setGravityScale(1);
        // The robots in the middle of the row tip over facing the other way.
        const float turn = targetIndex == 2 || targetIndex == 3 ? 1.134532f : -180.0f;
        robot->transform().setEulerAngles({-9.949326f, turn, 9.035001f});
    }
    if (Tun) Tun->transform().setEulerAngles({0, -4.5363f, 0});
    // SetGeometricFigure has counted this shot long before, so no new figure is loaded after the
    // winning one.
    if (EndGameIndex < FIGURES_TO_WIN) invoke("GetFigure", 0);
    canClick = true;
}

}  // namespace Games::cap4game1

ENG_COMPONENT(Games::cap4game1::RobotGeom);
