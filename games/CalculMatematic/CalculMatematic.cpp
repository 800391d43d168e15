/*
 * Runs a game in two parts: right answers on a pad earn bullets, which are then spent on a moving
 * robot. DoStart() draws a question; SetNumbers() fills the result from the units up and, at the
 * last digit, starts CheckResult(), which a second later clears the entry, asks anew or opens the
 * robot phase. There RobotPositions() and RobotMove() keep each other going until RobotKill() has
 * used up the bullets and wins. buletIndex goes up with right answers, buletOut down with hits.
 */
#include "games/CalculMatematic/CalculMatematic.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"

namespace Games::cap3game1 {

using TavroUtils::Visual::ObjectSequence;

namespace {

void show(const eng::Ref<eng::Object>& object, bool on) {
    if (object) object->setActive(on);
}

void showAll(const CalculMatematic::Objects& objects, bool on) {
    for (const eng::Ref<eng::Object>& object : objects) show(object, on);
}

// An unset display reads as 0, so its column adds nothing to the number.
int digitOf(const CalculMatematic::DigitDisplay& display) {
    return display ? static_cast<int>(display->CurrentChildIndex()) : 0;
}

// The order of the displays found matters: DoStart() reads them by index as hundreds, tens and
// units. An unset box gives an empty list.
std::vector<CalculMatematic::DigitDisplay> displaysIn(const eng::Ref<eng::Object>& box) {
    std::vector<CalculMatematic::DigitDisplay> found;
    if (box)
        for (ObjectSequence* display : box->getComponentsInChildren<ObjectSequence>(true))
            found.emplace_back(display);
    return found;
}

}  // namespace

// CheckResult() invokes DoStart by the name registered here, so the two strings must change
// together.
void CalculMatematic::describe(eng::Describe<CalculMatematic>& d) {
    d.field("clickFX", &CalculMatematic::clickFX)
        .field("goodFX", &CalculMatematic::goodFX)
        .field("badFX", &CalculMatematic::badFX)
        .field("pockFX", &CalculMatematic::pockFX)
        .field("lifes", &CalculMatematic::lifes)
        .field("NumPadColider", &CalculMatematic::NumPadColider)
        .field("numPad", &CalculMatematic::numPad)
        .field("operationBoxLeft", &CalculMatematic::operationBoxLeft)
        .field("operationBoxRight", &CalculMatematic::operationBoxRight)
        .field("operators", &CalculMatematic::operators)
        .field("ResultNumberUnitati", &CalculMatematic::ResultNumberUnitati)
        .field("ResultNumbersZeci", &CalculMatematic::ResultNumbersZeci)
        .field("ResultNumbersSute", &CalculMatematic::ResultNumbersSute)
        .field("NumbersResult", &CalculMatematic::NumbersResult)
        .field("BackWell", &CalculMatematic::BackWell)
        .field("Bullets", &CalculMatematic::Bullets)
        .field("buletIndex", &CalculMatematic::buletIndex)
        .field("Robot", &CalculMatematic::Robot)
        .field("RobotBottomPosition", &CalculMatematic::RobotBottomPosition)
        .field("RobotLife", &CalculMatematic::RobotLife)
        .field("PunchSpikyFX", &CalculMatematic::PunchSpikyFX)
        .field("frame", &CalculMatematic::frame)
        .field("OperationObject", &CalculMatematic::OperationObject)
        .method("DoStart", &CalculMatematic::DoStart)
        .method("RobotPositions", &CalculMatematic::RobotPositions)
        .method("RobotMove", &CalculMatematic::RobotMove);
}

// The robot gets its tap handler now, though it stays hidden until CheckResult() opens its phase.
// The bullets are hidden too, and showBullet() brings them out one at a time.
void CalculMatematic::start() {
    resetSounds();
    clickFXClip = addSfx(clickFX);
    goodFXClip = addSfx(goodFX);
    badFXClip = addSfx(badFX);
    pockFXClip = addSfx(pockFX);
    judgeSounds(goodFXClip, badFXClip);
    progress(0, static_cast<int>(Bullets.size()));

    DoStart();

    onTap(NumPadColider, [this](int digit) { SetNumbers(digit); });
    if (Robot) onTap(*Robot, [this] { RobotKill(); });

    showAll(Bullets, false);
    show(Robot, false);
}

// Needs firstNumberIndex filled beforehand, as the number is shown on those displays and DoStart()
// reads its digits back from them.
int CalculMatematic::GetFirstNumber() {
    firstIndex = draw(fIndex);
    showNumber(firstNumberIndex, firstIndex);
    return firstIndex;
}

int CalculMatematic::GetSecondNumber() {
    SecondIndex = draw(sIndex);
    showNumber(SecondNumberIndex, SecondIndex);
    return SecondIndex;
}

// The sign is drawn once, then the two numbers are redrawn until they suit it. The search runs
// within one call, so a rejected pair is overwritten before the player can see it.
void CalculMatematic::DoStart() {
    showAll(NumbersResult, false);
    const int sign = draw(operatorIndex);
    if (operators) operators->setCurrentChildIndex(sign);

    // Must come before the loop below, whose draws are shown on these displays.
    firstNumberIndex = displaysIn(operationBoxLeft);
    SecondNumberIndex = displaysIn(operationBoxRight);
    if (numPad) {
        // Face i shows digit i, so the faces must come in the same order as NumPadColider, where
        // the place of a button is its digit.
        const auto faces = numPad->getComponentsInChildren<ObjectSequence>(true);
        for (std::size_t i = 0; i < faces.size(); ++i)
            faces[i]->setCurrentChildIndex(static_cast<std::uint32_t>(i));
    }

    // The digits are read back from the displays: hundreds, tens, units of the first
    // number and tens, units of the second.
    auto shown = [](const std::vector<DigitDisplay>& digits, std::size_t i) {
        return i < digits.size() ? digitOf(digits[i]) : 0;
    };
    // Without an operators display the question is a sum. The verdict later compares with resultat
    // alone and does not read the sign again.
    const bool sum = !operators || operators->CurrentChildIndex() == 0;
    for (;;) {
        GetFirstNumber();
        GetSecondNumber();
        resultat = sum ? firstIndex + SecondIndex : firstIndex - SecondIndex;
        // Also turns away negative differences: 124 - 53 = 71 is too small, so both numbers are
        // drawn again.
        if (resultat < 100 || resultat > 999) continue;
        const int firstTens = shown(firstNumberIndex, 1), firstUnits = shown(firstNumberIndex, 2);
        const int secondTens = shown(SecondNumberIndex, 0);
        const int secondUnits = shown(SecondNumberIndex, 1);
        // 258 + 36 = 294 is in range, but 8 + 6 = 14 would carry, so it is rejected; 258 - 36
        // passes with 5 >= 3 and 8 >= 6. The hundreds need no test, as the second number has none.
        const bool fits = sum ? firstTens + secondTens <= 9 && firstUnits + secondUnits <= 9
                              : firstTens >= secondTens && firstUnits >= secondUnits;
        if (fits) break;
    }
    eng::log::info(firstIndex, sum ? "+" : "-", SecondIndex, "=", resultat);
}

void CalculMatematic::SetNumbers(int digit) {
    // Holds references, so clearing slot.empty clears the member flag itself although the loop
    // works on a const copy.
    struct Slot {
        bool& empty;
        std::size_t place;
        const DigitDisplay& display;
    };
    // In order of entry, units first, while the places count from the hundreds, so the units sit
    // at 2. The break below lets one tap fill one slot only.
    for (const Slot slot :
         {Slot{unitati_active, 2, ResultNumberUnitati}, Slot{zeci_active, 1, ResultNumbersZeci},
          Slot{sute_Active, 0, ResultNumbersSute}}) {
        if (!slot.empty) continue;
        if (slot.place < NumbersResult.size()) show(NumbersResult[slot.place], true);
        if (slot.display) slot.display->setCurrentChildIndex(digit);
        if (slot.place < BackWell.size()) show(BackWell[slot.place], false);
        slot.empty = false;
        if (digit == rightDigit(slot.place)) usefulTap();
        break;
    }

    // A hidden holder means a digit is still to come, so the tap just clicks; unset holders are
    // skipped.
    for (const eng::Ref<eng::Object>& holder : NumbersResult) {
        if (holder && !holder->activeSelf()) {
            play(clickFXClip);
            return;
        }
    }

    // Digits entered as 7, 2 and 1 give 7 + 20 + 100 = 127.
    BoxResult = digitOf(ResultNumberUnitati) + 10 * digitOf(ResultNumbersZeci) +
                100 * digitOf(ResultNumbersSute);
    // The task waits a second before it reads anything, so it sees buletIndex and the hearts as
    // the verdict below leaves them.
    startTask(CheckResult());
    // Keeps a fourth digit out while the answer is on show. CheckResult() turns the colliders on
    // again, but not after a loss or once the robot phase begins.
    setPadColliders(false);
    auto holder = [this](std::size_t place) {
        return place < NumbersResult.size() ? NumbersResult[place].get() : nullptr;
    };
    if (BoxResult == resultat) {
        // buletIndex is the place of the newest bullet, so the number earned is one more: index 2
        // is reported as 3.
        ++buletIndex;
        showRight({holder(0), holder(1), holder(2)});
        progress(buletIndex + 1, static_cast<int>(Bullets.size()));
        eng::log::info("Good Answeer");
    } else if (loseLife(lifes.get())) {
        showWrong({holder(0), holder(1), holder(2)});  // seen; the sounds have stopped
        eng::log::info("End game bad!");
    } else {
        showWrong({holder(0), holder(1), holder(2)});
        eng::log::info("Bad Answeer");
    }
}

void CalculMatematic::setPadColliders(bool on) {
    for (const eng::Ref<eng::Object>& button : NumPadColider)
        if (button)
            if (auto* box = button->getComponent<eng::BoxCollider2D>()) box->setEnabled(on);
}

// Leaves the entered digits visible: CheckResult() hides them after a wrong answer, DoStart()
// before a new question.
void CalculMatematic::clearEntry() {
    showAll(BackWell, true);
    unitati_active = zeci_active = sute_Active = true;
}

// Brings out the bullet at buletIndex; an index outside the list, or an unset bullet, shows
// nothing.
void CalculMatematic::showBullet() {
    if (buletIndex < 0 || buletIndex >= static_cast<int>(Bullets.size())) return;
    eng::Object* bullet = Bullets[static_cast<std::size_t>(buletIndex)].get();
    if (!bullet) return;
    bullet->setActive(true);
    if (auto* sprite = bullet->getComponent<eng::SpriteRenderer>()) {
        // The tweening library's default easing, not the kit's straight line.
        fade(*sprite, 1, 1.5f).setEase(eng::DEFAULT_EASE);
    }
}

// Carries on from the verdict of SetNumbers() in one of three ways: a new question, another try at
// the same one, or the robot phase.
eng::Task CalculMatematic::CheckResult() {
    co_await eng::wait(1);
    // After the end the game asks nothing more of the child.
    if (gameIsDead) co_return;

    // With five bullets this is 4: at buletIndex 3 the questions go on, at 4 the robot comes.
    const int lastBullet = static_cast<int>(Bullets.size()) - 1;
    if (buletIndex < lastBullet) {
        eng::log::info("NOT activating robot because:", buletIndex, "<", lastBullet);
    } else {
        // Makes the task leave at the test further down, so no new question is asked and the pad
        // stays off.
        canClick = false;
        // The robot phase: its hits are counted now.
        progress(0, static_cast<int>(Bullets.size()));
        show(Robot, true);
        RobotPositions();
        newPhase(1);
        show(OperationObject, false);
        auto fadeAway = [](const eng::Ref<eng::Object>& object) {
            if (!object) return;
            eng::Object* o = object.get();
            // Each sprite's fade ends by hiding the whole object. All last two seconds, so none is
            // cut short, and hiding it again changes nothing.
            o->forEachInChildren<eng::SpriteRenderer>(
                [o](eng::SpriteRenderer& sprite) {
                    fade(sprite, 0, 2).onComplete([o] { o->setActive(false); });
                },
                true);
        };
        fadeAway(numPad);
        // The last bullet is shown here, since the branch that shows the earlier ones is not
        // reached in this phase.
        showBullet();
        fadeAway(frame);
    }

    if (!canClick) co_return;
    // Tested before DoStart() is invoked, which replaces resultat. A wrong answer stays half a
    // second longer, 1.5 seconds in all, and the same question is then tried again.
    if (BoxResult != resultat) {
        co_await eng::wait(0.5f);
        clearEntry();
        showAll(NumbersResult, false);
        setPadColliders(true);
    } else {
        eng::log::info("Good Answeer");
        setPadColliders(true);
        clearEntry();
        invoke("DoStart", 0);
        showBullet();
    }
}

// Starts one round of the robot: a drawn spot, a rise and a fall, after which RobotMove() calls
// back here. Clearing IsMoving ends the chain at the next call.
void CalculMatematic::RobotPositions() {
    if (!IsMoving || !Robot || RobotBottomPosition.empty()) return;
    // Kept in a member because RobotMove() looks the spot up again when the robot has to go back
    // down.
    robotIndex = draw(robotPosIndex);
    const auto spot = static_cast<std::size_t>(robotIndex);
    if (spot < RobotBottomPosition.size() && RobotBottomPosition[spot])
        Robot->transform().setPosition(RobotBottomPosition[spot]->transform().position());
    RobotMove();
}

// One second up to y = 1 at the same x, one second back to the spot, then the next round. From a
// spot at x = 3 the robot rises to (3, 1, 0).
void CalculMatematic::RobotMove() {
    if (!Robot) return;
    eng::Object& robot = *Robot;
    const eng::Vec3 up{robot.transform().position().x, 1, 0};
    eng::tween::move(robot, up, 1).setEase(eng::Ease::Linear).onComplete([this, &robot] {
        const auto spot = static_cast<std::size_t>(robotIndex);
        const eng::Vec3 down = spot < RobotBottomPosition.size() && RobotBottomPosition[spot]
                                   ? RobotBottomPosition[spot]->transform().position()
                                   : robot.transform().position();
        eng::tween::move(robot, down, 1).onComplete([this] { RobotPositions(); });
    });
}

// Each tap on the robot spends one bullet. canClick is not asked here, as it is already false
// throughout this phase.
void CalculMatematic::RobotKill() {
    play(pockFXClip);
    usefulTap();
    if (RobotLife) {
        eng::Transform& bar = RobotLife->transform();
        eng::Vec3 scale = bar.localScale();
        // The bar changes by the same step, `index`, at each hit.
        scale.x += index;
        bar.setLocalScale(scale);
    }
    if (Robot && PunchSpikyFX) engine().instantiate(PunchSpikyFX, Robot->transform().position());
    if (buletOut >= 0 && buletOut < static_cast<int>(Bullets.size()))
        show(Bullets[static_cast<std::size_t>(buletOut)], false);
    --buletOut;
    // Turns the countdown into hits: with five bullets, buletOut at 3 gives 5 - 1 - 3 = 1, and at
    // -1 gives 5.
    progress(static_cast<int>(Bullets.size()) - 1 - buletOut, static_cast<int>(Bullets.size()));
    if (buletOut >= 0) return;

    eng::log::info("END GAME,  GOOD");
    if (Robot) {
        // With the collider off, the robot takes no more taps during the second before the win.
        if (auto* collider = Robot->getComponent<eng::PolygonCollider2D>())
            collider->setEnabled(false);
        // The running move must be stopped before the robot is placed, or it would go on shifting
        // it away from the centre.
        eng::tween::kill(*Robot);
        Robot->transform().setPosition({0, 0, 0});
    }
    // Keeps RobotPositions() from starting another round.
    IsMoving = false;
    // The last punch is seen first.
    winAfter(1);
}

}  // namespace Games::cap3game1

ENG_COMPONENT(Games::cap3game1::CalculMatematic);
