/*
 * Runs the game as a cycle of questions: putQ draws the product and deals the numbers,
 * RobotClicked judges a tap, GoodEffectDone follows the particle effect, and EndTurn either wins
 * or resets the row and calls putQ again. The digit displays themselves hold the robots' numbers,
 * and robotNumber reads them back. canClick is open only from the end of putQ to a right answer or
 * the last lost heart, so targetIndex stays fixed while a turn is closing. Displays shifted for
 * one-digit numbers must be moved back before the next question.
 */
#include "games/RobotMath/RobotMath.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "src/events/ParticleSystemEvent.h"

namespace Games::cap2game3 {

using TavroUtils::Events::ParticleSystemEvent;

namespace {

void show(const RobotMath::DigitDisplay& display, bool on) {
    if (display) display->object().setActive(on);
}

void setDigit(const RobotMath::DigitDisplay& display, int digit) {
    if (display) display->setCurrentChildIndex(digit);
}

// Moves a display along x in world units, its depth set to 0.
void moveRight(const RobotMath::DigitDisplay& display, float by) {
    if (!display) return;
    eng::Transform& t = display->object().transform();
    const eng::Vec3 p = t.position();
    t.setPosition({p.x + by, p.y, 0});
}

// A missing display counts as digit 0, so a number without a tens display still reads correctly.
int digitOf(const RobotMath::DigitDisplay& display) {
    return display ? static_cast<int>(display->CurrentChildIndex()) : 0;
}

}  // namespace

void RobotMath::describe(eng::Describe<RobotMath>& d) {
    d.field("lifeHUD", &RobotMath::lifeHUD)
        .field("goodFX", &RobotMath::goodFX)
        .field("badFX", &RobotMath::badFX)
        .field("goodEffectTemplate", &RobotMath::goodEffectTemplate)
        .field("robots", &RobotMath::robots)
        .field("robotAnimators", &RobotMath::robotAnimators)
        .field("robotNumbers", &RobotMath::robotNumbers)
        .field("firstPartBigNumber", &RobotMath::firstPartBigNumber)
        .field("secondPartBigNumber", &RobotMath::secondPartBigNumber)
        .field("resultPartBigNumbers", &RobotMath::resultPartBigNumbers)
        .field("toAsk", &RobotMath::toAsk)
        .field("canClick", &RobotMath::canClick)
        .method("EndTurn", &RobotMath::EndTurn);
}

void RobotMath::start() {
    resetSounds();
    goodFXClip = addSfx(goodFX);
    badFXClip = addSfx(badFX);
    judgeSounds(goodFXClip, badFXClip);
    progress(0, toAsk);
    onTap(robots, [this](int i) { RobotClicked(i); });
    // The start is staggered by 0.2 s per robot, so that they do not move in step: robot 0 begins
    // at once, robot 3 after 0.6 s.
    for (std::size_t i = 0; i < robotAnimators.size(); ++i)
        startTask(StartRobotAnimation(robotAnimators[i], 0.2f * static_cast<float>(i)));
    // Kept before the first question, because a one-digit result shifts this display when revealed
    // and EndTurn needs the place to return it to.
    if (resultPartBigNumbers[0])
        resultPartBigNumberInitialPosition =
            resultPartBigNumbers[0]->object().transform().position();
    usedNumbers.clear();
    putQ();
}

eng::Task RobotMath::StartRobotAnimation(eng::Ref<eng::Animator> animator, float waitTime) {
    co_await eng::wait(waitTime);
    if (animator) animator->setEnabled(true);
}

// An index out of range gives an empty display, which the helpers above accept, so callers need no
// check of their own.
RobotMath::DigitDisplay RobotMath::robotDigit(int i, int place) const {
    if (i < 0 || static_cast<std::size_t>(i) >= robotNumbers.size()) return {};
    const auto& digits = robotNumbers[static_cast<std::size_t>(i)].elements;
    return static_cast<std::size_t>(place) < digits.size() ? digits[static_cast<std::size_t>(place)]
                                                           : DigitDisplay{};
}

int RobotMath::robotNumber(int i) const {
    return digitOf(robotDigit(i, 0)) + 10 * digitOf(robotDigit(i, 1));
}

// Expects the units display at its resting place, since the shift is relative; call it once per
// robot and question, with EndTurn in between.
void RobotMath::showOnRobot(int i, int n) {
    const DigitDisplay units = robotDigit(i, 0);
    const DigitDisplay tens = robotDigit(i, 1);
    if (n < 10) {
        show(tens, false);
        // The hidden tens must still be 0: robotNumber reads them, and EndTurn takes 0 as the sign
        // that the units were shifted. A 7 after a 42 would otherwise read as 47.
        setDigit(tens, 0);
        setDigit(units, n);
        moveRight(units, -0.2f);
        return;
    }
    show(tens, true);
    setDigit(tens, n / 10);
    setDigit(units, n % 10);
}

void RobotMath::putQ() {
    ++asked;
    alreadyClicked.clear();

    // Products are compared, not factors, so 2 x 6 is refused once 3 x 4 was asked. One-digit
    // factors give 36 different products; toAsk must not exceed that, or the loop could not end.
    do {
        firstBigNumber = eng::random().range(1, 9);
        secondBigNumber = eng::random().range(1, 9);
        resultBigNumber = firstBigNumber * secondBigNumber;
    } while (std::find(usedNumbers.begin(), usedNumbers.end(), resultBigNumber) !=
             usedNumbers.end());
    usedNumbers.push_back(resultBigNumber);

    setDigit(firstPartBigNumber, firstBigNumber);
    setDigit(secondPartBigNumber, secondBigNumber);
    // The digits are set while hidden, so that a right answer has only to show them.
    for (const DigitDisplay& digit : resultPartBigNumbers) show(digit, false);
    setDigit(resultPartBigNumbers[1], resultBigNumber / 10);
    setDigit(resultPartBigNumbers[0], resultBigNumber % 10);

    const int count = static_cast<int>(robots.size());
    goodRobotIndex = eng::random().range(0, count - 1);
    showOnRobot(goodRobotIndex, resultBigNumber);

    for (const eng::Ref<eng::Object>& robot : robots)
        if (robot && !robot->activeSelf()) robot->setActive(true);
    std::vector<int>& given = shownNumbers;
    // Starting the list with the product keeps it off the other robots, so just one robot is
    // right.
    given.assign(1, resultBigNumber);
    // For 42 the others come from 32 to 51, for 4 from 1 to 13. The tightest case is product 1,
    // with 1 to 10: nine numbers are left, enough for a row of ten robots at most.
    const int lo = std::max(resultBigNumber - 10, 1);
    const int hi = std::min(resultBigNumber + 10, 99) - 1;
    for (int i = 0; i < count; ++i) {
        if (i == goodRobotIndex) continue;
        int n = 0;
        do {
            n = eng::random().range(lo, hi);
        } while (n == 0 || std::find(given.begin(), given.end(), n) != given.end());
        given.push_back(n);
        showOnRobot(i, n);
    }
    canClick = true;
}

void RobotMath::RobotClicked(int index) {
    eng::Object* target = robots[static_cast<std::size_t>(index)].get();
    if (!target) return;
    // A robot already found wrong in this question costs no second heart.
    if (!canClick ||
        std::find(alreadyClicked.begin(), alreadyClicked.end(), target) != alreadyClicked.end()) {
        click();
        return;
    }
    targetIndex = index;
    // The answer is judged by the number on display, not by goodRobotIndex.
    const int targetNumber = robotNumber(index);
    eng::log::info("resultBigNumber: ", resultBigNumber);
    eng::log::info("targetNumber: ", targetNumber);
    if (targetNumber == resultBigNumber) {
        canClick = false;
        eng::log::info("GOOD CLICK");
        usefulTap();
        showRight(target);
        progress(asked, toAsk);
        // A one-digit result shows its units alone, moved left towards the place of the absent
        // tens.
        if (resultBigNumber < 10) {
            show(resultPartBigNumbers[0], true);
            moveRight(resultPartBigNumbers[0], -0.3f);
        } else {
            for (const DigitDisplay& digit : resultPartBigNumbers) show(digit, true);
        }
        for (const eng::Ref<eng::Object>& robot : robots)
            if (robot && robot.get() != target) robot->setActive(false);
        if (goodEffectTemplate) {
            eng::Object& effect =
                eng::instantiate(goodEffectTemplate, target->transform().position());
            if (auto* done = effect.getComponent<ParticleSystemEvent>())
                done->ParticleSystemDone.add(
                    *this, [this](ParticleSystemEvent& sender) { GoodEffectDone(sender); });
        }
        return;
    }
    eng::log::info("BAD CLICK");
    showWrong(target);
    // Without a life display no hearts are left to count, so the first wrong answer loses.
    const int left = lifeHUD ? lifeHUD->decreaseLifes() : 0;
    if (left > 0) {
        alreadyClicked.emplace_back(target);
        return;
    }
    canClick = false;
    eng::log::info("END GAME BAD");
    die(0);
}

void RobotMath::GoodEffectDone(ParticleSystemEvent&) {
    const auto i = static_cast<std::size_t>(targetIndex);
    if (i < robotAnimators.size() && robotAnimators[i]) robotAnimators[i]->play("dead_robot", 0, 0);
    // EndTurn is called by the name registered in describe; the two must match.
    invoke("EndTurn", 2);
}

void RobotMath::EndTurn() {
    if (eng::Object* chosen = robots[static_cast<std::size_t>(targetIndex)].get())
        chosen->setActive(false);
    // putQ has already counted the current question, so with toAsk at 6 the sixth right answer
    // wins.
    if (asked >= toAsk) {
        eng::log::info("END GAME GOOD");
        die(1);
        return;
    }
    for (int i = 0; i < static_cast<int>(robots.size()); ++i) {
        const eng::Ref<eng::Object>& robot = robots[static_cast<std::size_t>(i)];
        if (robot && !robot->activeSelf()) robot->setActive(true);
        const DigitDisplay tens = robotDigit(i, 1);
        // Undoes the shift of showOnRobot, and has to read the tens before they are cleared below,
        // or two-digit robots would move as well.
        if (digitOf(tens) == 0) moveRight(robotDigit(i, 0), 0.2f);
        setDigit(tens, 0);
    }
    for (const eng::Ref<eng::Animator>& animator : robotAnimators)
        if (animator) animator->play("idle_robot", 0, 0);
    if (resultPartBigNumbers[0])
        resultPartBigNumbers[0]->object().transform().setPosition(
            resultPartBigNumberInitialPosition);
    putQ();
}

}  // namespace Games::cap2game3

ENG_COMPONENT(Games::cap2game3::RobotMath);
