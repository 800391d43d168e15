/*
 * Asks for the result of a sum or difference and judges it once three digits are in. start() calls
 * Transformer(), which picks a bird and has DrawOperation() draw the numbers; a tapped key then
 * goes to putQ(), which fills the first empty place from the units up. Timed tasks carry on from
 * the verdict: CheckForGoodValue() wins or asks the next question, CheckForBadValue() empties the
 * entry. They share goodValue, the three flags of empty places and the active state of the
 * holders, which tells putQ() whether the number is complete.
 */
#include "games/BirdsSelection/BirdsSelection.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"

namespace Games::cap3game2 {

using TavroUtils::GameUtil::Randomizer;
using TavroUtils::Visual::ObjectSequence;

namespace {

// Places in ResultNumbers and backWell, which run from hundreds to units, the reverse of the order
// in which putQ() fills them.
enum Place { SUTE = 0, ZECI = 1, UNITATI = 2 };

// Null stands both for a place outside the list and for an unset one, so callers test only the
// pointer: with three holders, i = 3 gives null.
eng::Object* at(const std::vector<eng::Ref<eng::Object>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].get()
                                                       : nullptr;
}

void show(eng::Object* holder, bool on) {
    if (holder) holder->setActive(on);
}

// The index of the current child is the digit on show; an unset display counts as 0.
int shown(const BirdsSelection::DigitDisplay& display) {
    return display ? static_cast<int>(display->CurrentChildIndex()) : 0;
}

}  // namespace

// CheckForGoodValue() invokes Transformer by the name registered here, so the two strings must
// change together.
void BirdsSelection::describe(eng::Describe<BirdsSelection>& d) {
    d.field("lifes", &BirdsSelection::lifes)
        .field("clickFX", &BirdsSelection::clickFX)
        .field("goodFX", &BirdsSelection::goodFX)
        .field("badFX", &BirdsSelection::badFX)
        .field("birds", &BirdsSelection::birds)
        .field("operators", &BirdsSelection::operators)
        .field("firstNumberSute", &BirdsSelection::firstNumberSute)
        .field("FirstnumbersZeci", &BirdsSelection::FirstnumbersZeci)
        .field("FirstNumbersUnitati", &BirdsSelection::FirstNumbersUnitati)
        .field("secondNumberSute", &BirdsSelection::secondNumberSute)
        .field("SecondNumbersZeci", &BirdsSelection::SecondNumbersZeci)
        .field("SecondNumbersUnitati", &BirdsSelection::SecondNumbersUnitati)
        .field("ResultNumberUnitati", &BirdsSelection::ResultNumberUnitati)
        .field("ResultNumbersZeci", &BirdsSelection::ResultNumbersZeci)
        .field("ResultNumbersSute", &BirdsSelection::ResultNumbersSute)
        .field("ResultNumbers", &BirdsSelection::ResultNumbers)
        .field("backWell", &BirdsSelection::backWell)
        .field("numPad", &BirdsSelection::numPad)
        .field("punchSmothFX", &BirdsSelection::punchSmothFX)
        .field("StarsYelowFX", &BirdsSelection::StarsYelowFX)
        .field("CorectAnswerBlocks", &BirdsSelection::CorectAnswerBlocks)
        .field("GoToPosition", &BirdsSelection::GoToPosition)
        .field("boxOperation", &BirdsSelection::boxOperation)
        .field("Pasari", &BirdsSelection::Pasari)
        .field("back", &BirdsSelection::back)
        .method("Transformer", &BirdsSelection::Transformer)
        .method("Finish", &BirdsSelection::Finish);
}

// setBirds is made before Transformer() draws from it; without `birds` only the operation is
// drawn. The place of a key in numPad is its digit, so the keys must be listed from 0 up.
void BirdsSelection::start() {
    resetSounds();
    clickFXClip = addSfx(clickFX);
    goodFXClip = addSfx(goodFX);
    badFXClip = addSfx(badFX);
    judgeSounds(goodFXClip, badFXClip);
    progress(0, ANSWERS);
    if (birds) setBirds = std::make_unique<Randomizer>(birds->children, false);
    Transformer();
    onTap(numPad, [this](int digit) { putQ(digit); });
}

void BirdsSelection::Transformer() {
    // At most six questions over at least six birds: the draw never runs out.
    if (setBirds && birds) {
        Birds_index = setBirds->getRandom(false);
        birds->setCurrentChildIndex(Birds_index);
    }
    DrawOperation();
}

void BirdsSelection::DrawOperation() {
    if (operators) setOperator = std::make_unique<Randomizer>(operators->children, false);

    for (;;) {
        if (setOperator) operators->setCurrentChildIndex(draw(*setOperator));
        const auto shownDraw = [](Randomizer& from, const DigitDisplay& display) {
            const int digit = draw(from);
            if (display) display->setCurrentChildIndex(digit);
        };
        shownDraw(setNumbers, FirstnumbersZeci);
        shownDraw(setNumbers, FirstNumbersUnitati);
        shownDraw(setNumbers, SecondNumbersZeci);
        shownDraw(setNumbers, SecondNumbersUnitati);
        shownDraw(setFirstNumber, firstNumberSute);
        shownDraw(setSecondNumber, secondNumberSute);

        // Read back from the displays, so the number is the one on screen: children 3, 4 and 7
        // make 300 + 40 + 7 = 347.
        FirstResult = 100 * shown(firstNumberSute) + 10 * shown(FirstnumbersZeci) +
                      shown(FirstNumbersUnitati);
        SecondResult = 100 * shown(secondNumberSute) + 10 * shown(SecondNumbersZeci) +
                       shown(SecondNumbersUnitati);
        rezultat = isAddition() ? FirstResult + SecondResult : FirstResult - SecondResult;
        // Only tens and units are compared, as the range test below settles the hundreds. 347 +
        // 251 fits with 9 and 8; 347 + 281 = 628 is in range, but 4 + 8 = 12 would carry, so all
        // is drawn again. 523 - 511 borrows nothing, yet its 12 is below 100.
        const bool columnsFit =
            isAddition() ? shown(FirstnumbersZeci) + shown(SecondNumbersZeci) <= 9 &&
                               shown(FirstNumbersUnitati) + shown(SecondNumbersUnitati) <= 9
                         : shown(FirstnumbersZeci) >= shown(SecondNumbersZeci) &&
                               shown(FirstNumbersUnitati) >= shown(SecondNumbersUnitati);
        if (rezultat >= 100 && rezultat <= 999 && columnsFit) break;
    }

    // start() does not call clearEntry(), so the first question's holders are hidden here; putQ()
    // takes a hidden holder for a digit still to come.
    for (const eng::Ref<eng::Object>& holder : ResultNumbers) show(holder.get(), false);
    eng::log::info(FirstResult, isAddition() ? "+" : "-", SecondResult, "=", rezultat);
}

void BirdsSelection::putQ(int digit) {
    if (!canClick) return;
    if (eng::Object* key = at(numPad, digit); key && punchSmothFX)
        eng::instantiate(punchSmothFX, key->transform().position());

    // A right digit for the place it fills shows the way is known.
    const int divisor = unitati_active ? 1 : zeci_active ? 10 : 100;
    // The divisor comes from the flags as they stood before the branches below clear one. For 375
    // the tens place gives 375 / 10 = 37, and 37 % 10 = 7.
    if (digit == rezultat / divisor % 10) usefulTap();
    if (unitati_active) {
        unitati_active = false;
        show(at(ResultNumbers, UNITATI), true);
        if (ResultNumberUnitati) ResultNumberUnitati->setCurrentChildIndex(digit);
        show(at(backWell, UNITATI), false);
    } else if (zeci_active) {
        zeci_active = false;
        show(at(ResultNumbers, ZECI), true);
        if (ResultNumbersZeci) ResultNumbersZeci->setCurrentChildIndex(digit);
        show(at(backWell, ZECI), false);
    } else if (sute_Active) {
        sute_Active = false;
        show(at(ResultNumbers, SUTE), true);
        if (ResultNumbersSute) ResultNumbersSute->setCurrentChildIndex(digit);
        show(at(backWell, SUTE), false);
    }
    // A hidden holder means the number is unfinished; an unset one is skipped and cannot hold up
    // the verdict.
    for (const eng::Ref<eng::Object>& holder : ResultNumbers) {
        if (holder && !holder->activeSelf()) {
            play(clickFXClip);
            return;
        }
    }

    FinallResult =
        shown(ResultNumberUnitati) + 10 * shown(ResultNumbersZeci) + 100 * shown(ResultNumbersSute);
    const int expected = isAddition() ? FirstResult + SecondResult : FirstResult - SecondResult;
    auto holder = [this](int place) { return at(ResultNumbers, place); };
    if (FinallResult == expected) {
        eng::log::info("Good Response");
        showRight({holder(UNITATI), holder(ZECI), holder(SUTE)});
        // goodValue still counts the answers before this one, so the first right answer moves
        // block 0 to place 0.
        if (eng::Object* block = at(CorectAnswerBlocks, goodValue)) {
            if (eng::Object* place = at(GoToPosition, goodValue))
                eng::tween::move(*block, place->transform().position(), 1)
                    .setEase(eng::Ease::OutBounce);
        }
        // Raised before the tasks start: FX() looks back at goodValue - 1 and CheckForGoodValue()
        // compares the new count with ANSWERS.
        ++goodValue;
        progress(goodValue, ANSWERS);
        startTask(FX());
        startTask(CheckForGoodValue());
        pauseInput();
        return;
    }
    eng::log::info("Bad Response");
    // The last heart ends the game first: the wrong number is seen, the bad clip not heard.
    const bool lost = loseLife(lifes.get());
    showWrong({holder(UNITATI), holder(ZECI), holder(SUTE)});
    if (lost) return;
    // Reached only while hearts remain, so after a loss this task does not clear the wrong number
    // away.
    startTask(CheckForBadValue());
    pauseInput();
}

// Holders, slots and flags go back together: a flag left false would make putQ() pass over its
// place, and a holder left visible would count as filled.
void BirdsSelection::clearEntry() {
    for (const eng::Ref<eng::Object>& holder : ResultNumbers) show(holder.get(), false);
    for (const eng::Ref<eng::Object>& slot : backWell) show(slot.get(), true);
    unitati_active = zeci_active = sute_Active = true;
}

// The wait matches the one second of the block's move, so the sparkles appear as it arrives.
eng::Task BirdsSelection::FX() {
    co_await eng::wait(1);
    if (eng::Object* place = at(GoToPosition, goodValue - 1); place && StarsYelowFX)
        eng::instantiate(StarsYelowFX, place->transform().position());
}

// The entry is emptied before input comes back, so the next key finds the units place free.
eng::Task BirdsSelection::CheckForBadValue() {
    co_await eng::wait(2);
    clearEntry();
    resumeInput();
}

eng::Task BirdsSelection::CheckForGoodValue() {
    co_await eng::wait(1);
    // Finish() clears canClick, so after the sixth answer the task still waits but leaves at the
    // test below, without a seventh question.
    if (goodValue >= ANSWERS) Finish();
    co_await eng::wait(2);
    if (!canClick) co_return;
    // The new question hides the holders itself, but the slots and flags are left to clearEntry().
    invoke("Transformer", 0);
    clearEntry();
    resumeInput();
}

void BirdsSelection::Finish() {
    eng::log::info("END GAME , GOOD");
    show(boxOperation.get(), false);
    show(Pasari.get(), false);
    show(back.get(), false);
    canClick = false;
    win();
}

}  // namespace Games::cap3game2

ENG_COMPONENT(Games::cap3game2::BirdsSelection);
