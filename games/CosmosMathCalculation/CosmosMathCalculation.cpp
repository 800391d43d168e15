/*
 * Deals rounds of three division facts, asks for the missing number of one of them, and judges the
 * digits tapped on the pad. DoStart draws the numbers and picks the fact, and setNumber sends each
 * tap to the judge of that fact. A right answer goes through finishGood to GenerateAsNew, which a
 * second later asks for a new round or, after ANSWERS right ones, ends the game. A wrong answer
 * costs a life and, if any are left, is cleared after a second. Input stays paused during both
 * waits.
 */
#include "games/CosmosMathCalculation/CosmosMathCalculation.h"

#include "engine/core/log.h"

namespace Games::cap1game1 {

using TavroUtils::Visual::ObjectSequence;

namespace {

// Gives null when the display is unset, shows no child, or its child has no sprite; the users of
// factSprites skip such entries.
eng::SpriteRenderer* spriteOf(const CosmosMathCalculation::Digits& display) {
    eng::Object* shown = display ? display->CurrentChild() : nullptr;
    return shown ? shown->getComponent<eng::SpriteRenderer>() : nullptr;
}

void show(const eng::Ref<eng::Object>& holder, bool on) {
    if (holder) holder->setActive(on);
}

}  // namespace

// GenerateAsNew starts DoStart through invoke by the name registered here, so the string and that
// call have to change together.
void CosmosMathCalculation::describe(eng::Describe<CosmosMathCalculation>& d) {
    d.field("clickFX", &CosmosMathCalculation::clickFX)
        .field("goodFX", &CosmosMathCalculation::goodFX)
        .field("badFX", &CosmosMathCalculation::badFX)
        .field("lifes", &CosmosMathCalculation::lifes)
        .field("NumPad", &CosmosMathCalculation::NumPad)
        .field("padColliders", &CosmosMathCalculation::padColliders)
        .field("operationsIndex", &CosmosMathCalculation::operationsIndex)
        .field("firstNumberFromFirstOperation",
               &CosmosMathCalculation::firstNumberFromFirstOperation)
        .field("SecondNumberFromFirstOperation",
               &CosmosMathCalculation::SecondNumberFromFirstOperation)
        .field("rezultatfromFO", &CosmosMathCalculation::rezultatfromFO)
        .field("firstResultFOActive", &CosmosMathCalculation::firstResultFOActive)
        .field("FirstNumberFromSecondOperation",
               &CosmosMathCalculation::FirstNumberFromSecondOperation)
        .field("secondNumberSO", &CosmosMathCalculation::secondNumberSO)
        .field("secondNumberSOActive", &CosmosMathCalculation::secondNumberSOActive)
        .field("rezultatFromSO", &CosmosMathCalculation::rezultatFromSO)
        .field("firstNumberFromThirdOperation_1",
               &CosmosMathCalculation::firstNumberFromThirdOperation_1)
        .field("firstNumberFromThirdOperation_2",
               &CosmosMathCalculation::firstNumberFromThirdOperation_2)
        .field("thirdNumberSetActive", &CosmosMathCalculation::thirdNumberSetActive)
        .field("SecondNumberFromThirdOperation",
               &CosmosMathCalculation::SecondNumberFromThirdOperation)
        .field("rezultatFromTO", &CosmosMathCalculation::rezultatFromTO)
        .field("firstOperationSigns", &CosmosMathCalculation::firstOperationSigns)
        .field("secondOperationSigns", &CosmosMathCalculation::secondOperationSigns)
        .field("thirdOperationSigns", &CosmosMathCalculation::thirdOperationSigns)
        .field("operationSequence", &CosmosMathCalculation::operationSequence)
        .method("DoStart", &CosmosMathCalculation::DoStart)
        .method("EndGame", &CosmosMathCalculation::EndGame);
}

void CosmosMathCalculation::start() {
    resetSounds();
    clickFXClip = addSfx(clickFX);
    goodFXClip = addSfx(goodFX);
    badFXClip = addSfx(badFX);
    judgeSounds(goodFXClip, badFXClip);
    progress(0, ANSWERS);

    if (NumPad) {
        // The key faces, in the order found, show 0, 1, 2, ...
        const auto faces = NumPad->getComponentsInChildren<ObjectSequence>(true);
        for (std::size_t i = 0; i < faces.size(); ++i)
            faces[i]->setCurrentChildIndex(static_cast<std::uint32_t>(i));
    }
    // The number passed on is judged as the digit itself, so it has to agree with the face shown
    // on the tapped key.
    onTap(padColliders, [this](int digit) { setNumber(digit); });
    DoStart();
}

// Stores the draw in the member given and, when there is a display, shows it at once. A repeated
// draw thus replaces both the number and its picture, and the two cannot drift apart.
int CosmosMathCalculation::drawDividend(int& into, const std::array<Digits, 2>* shownOn) {
    into = draw(MultipleNumbersRnd);
    if (shownOn) showNumber(*shownOn, into);
    return into;
}

int CosmosMathCalculation::GetFirstNumberFromFirstOperation() {
    return drawDividend(NumberIndexFO, &firstNumberFromFirstOperation);
}

int CosmosMathCalculation::GetSecondNumberFromSecondOperation() {
    return drawDividend(NumberIndexSO, &FirstNumberFromSecondOperation);
}

int CosmosMathCalculation::getNumberFromThirdOperation() {
    // The third fact's dividend is its answer, so it is not shown.
    return drawDividend(NumberIndexTO, nullptr);
}

// Prepares all three facts, although one is asked. For each it draws dividend and divisor again,
// both together, until they divide evenly with a quotient of one digit. The missing number is the
// quotient in the first fact, the divisor in the second and the dividend in the third.
void CosmosMathCalculation::DoStart() {
    GetFirstNumberFromFirstOperation();
    GetSecondNumberFromSecondOperation();
    getNumberFromThirdOperation();

    show(firstResultFOActive, false);
    show(secondNumberSOActive, false);
    for (const eng::Ref<eng::Object>& holder : thirdNumberSetActive) show(holder, false);

    const int asked = draw(operatorRND);
    // The shown child is the sole record of which fact is asked; setNumber reads it back.
    if (operationsIndex) operationsIndex->setCurrentChildIndex(asked);

    // 56 and 8 pass with 7; 56 and 5 leave a remainder; 60 and 5 divide evenly, but 12 is too
    // large. The divisor must not be 0, as the remainder is taken first.
    auto divides = [](int dividend, int divisor) {
        return dividend % divisor == 0 && dividend / divisor <= 9;
    };

    // Kept off the display, unlike the other two divisors, because it is the answer to the second
    // fact.
    NumberIndexSingleSO = draw(SingleNumberRnd);
    while (!divides(NumberIndexSO, NumberIndexSingleSO)) {
        GetSecondNumberFromSecondOperation();
        NumberIndexSingleSO = draw(SingleNumberRnd);
    }
    getSumaForSO = NumberIndexSO / NumberIndexSingleSO;
    if (rezultatFromSO) rezultatFromSO->setCurrentChildIndex(getSumaForSO);

    // Shows rejected draws too; each is overwritten by the next, so the divisor left on display is
    // the accepted one.
    auto drawShownDivisor = [this](const Digits& shownOn) {
        const int divisor = draw(SingleNumberRnd);
        if (shownOn) shownOn->setCurrentChildIndex(divisor);
        return divisor;
    };

    int divisor = drawShownDivisor(SecondNumberFromFirstOperation);
    while (!divides(NumberIndexFO, divisor)) {
        GetFirstNumberFromFirstOperation();
        divisor = drawShownDivisor(SecondNumberFromFirstOperation);
    }
    // Stored but not displayed, since this quotient is what the player has to find.
    getSumaForFO = NumberIndexFO / divisor;

    divisor = drawShownDivisor(SecondNumberFromThirdOperation);
    while (!divides(NumberIndexTO, divisor)) {
        getNumberFromThirdOperation();
        divisor = drawShownDivisor(SecondNumberFromThirdOperation);
    }
    getSumaForTO = NumberIndexTO / divisor;
    // With 42 and 6 the third fact shows 6 and 7, and the player enters 42.
    if (rezultatFromTO) rezultatFromTO->setCurrentChildIndex(getSumaForTO);
}

void CosmosMathCalculation::setNumber(int digit) {
    if (!operationsIndex) return;
    switch (operationsIndex->CurrentChildIndex()) {
        case 0:
            judgeFirst(digit);
            break;
        case 1:
            judgeSecond(digit);
            break;
        case 2:
            judgeThird(digit);
            break;
        default:
            break;
    }
}

// The tapped digit is put on display before it is judged, so a wrong one is seen too, until
// afterBadAnswer hides it.
void CosmosMathCalculation::judgeFirst(int digit) {
    if (rezultatfromFO) rezultatfromFO->setCurrentChildIndex(digit);
    show(firstResultFOActive, true);
    if (digit == getSumaForFO) {
        eng::log::info("Good Click");
        usefulTap();
        showRight(firstResultFOActive.get());
        finishGood(factSprites()[0]);
        return;
    }
    eng::log::info("Bad Click");
    showWrong(firstResultFOActive.get());
    // True means the last life is gone; no task is started then, so this path does not resume
    // input.
    if (loseLife(lifes.get())) return;
    startTask(afterBadAnswer([this] { show(firstResultFOActive, false); }));
}

void CosmosMathCalculation::judgeSecond(int digit) {
    show(secondNumberSOActive, true);
    if (secondNumberSO) secondNumberSO->setCurrentChildIndex(digit);
    if (digit == NumberIndexSingleSO) {
        showRight(secondNumberSOActive.get());
        eng::log::info("Good Click");
        usefulTap();
        finishGood(factSprites()[1]);
        return;
    }
    showWrong(secondNumberSOActive.get());
    eng::log::info("Bad Click");
    if (loseLife(lifes.get())) return;
    startTask(afterBadAnswer([this] { show(secondNumberSOActive, false); }));
}

// Takes two taps, with canClick true while the tens digit is awaited. For 42, a tap on 4 stores 40
// and clears canClick, then a tap on 2 makes 42. Tapping 4 and 3 makes 43, which is wrong, and
// entry begins again at the tens. A dividend below 10 needs a leading 0.
void CosmosMathCalculation::judgeThird(int digit) {
    if (canClick) {
        // The tens digit: recorded, not judged (a right one still shows the way is known).
        play(clickFXClip);
        if (digit == NumberIndexTO / 10) usefulTap();
        if (firstNumberFromThirdOperation_1)
            firstNumberFromThirdOperation_1->setCurrentChildIndex(digit);
        number_1 = 10 * digit;
        show(thirdNumberSetActive[0], true);
        canClick = false;
        return;
    }
    if (firstNumberFromThirdOperation_2)
        firstNumberFromThirdOperation_2->setCurrentChildIndex(digit);
    number_2 = digit;
    show(thirdNumberSetActive[1], true);
    thirdSum = number_1 + number_2;
    if (thirdSum == NumberIndexTO) {
        eng::log::info("Good Click");
        usefulTap();
        showRight({thirdNumberSetActive[0].get(), thirdNumberSetActive[1].get()});
        finishGood(factSprites()[2]);
        return;
    }
    eng::log::info("Bad Click");
    // The last heart ends the game first: the wrong number is seen, the bad clip not heard.
    const bool lost = loseLife(lifes.get());
    showWrong({thirdNumberSetActive[0].get(), thirdNumberSetActive[1].get()});
    if (lost) return;
    startTask(afterBadAnswer([this] {
        for (const eng::Ref<eng::Object>& holder : thirdNumberSetActive) show(holder, false);
        canClick = true;
    }));
}

// One row per fact, in the order of the operation index: two dividend digits, divisor, quotient
// and two signs. The sprites are those of the children shown at the time of the call, so a judge
// has to display the tapped digit before calling this, and a result goes stale once a display
// changes.
std::array<std::array<eng::SpriteRenderer*, 6>, 3> CosmosMathCalculation::factSprites() const {
    auto sign = [](const Signs& signs, int i) { return signs[static_cast<std::size_t>(i)].get(); };
    return {
        {{spriteOf(firstNumberFromFirstOperation[0]), spriteOf(firstNumberFromFirstOperation[1]),
          spriteOf(SecondNumberFromFirstOperation), spriteOf(rezultatfromFO),
          sign(firstOperationSigns, 0), sign(firstOperationSigns, 1)},
         {spriteOf(FirstNumberFromSecondOperation[0]), spriteOf(FirstNumberFromSecondOperation[1]),
          spriteOf(secondNumberSO), spriteOf(rezultatFromSO), sign(secondOperationSigns, 0),
          sign(secondOperationSigns, 1)},
         {spriteOf(firstNumberFromThirdOperation_1), spriteOf(firstNumberFromThirdOperation_2),
          spriteOf(SecondNumberFromThirdOperation), spriteOf(rezultatFromTO),
          sign(thirdOperationSigns, 0), sign(thirdOperationSigns, 1)}}};
}

// EndNumber is raised only later, in GenerateAsNew, hence the + 1 here. The array belongs to a
// temporary of the caller, so it may be read during this call but must not be handed by reference
// to the task.
void CosmosMathCalculation::finishGood(const std::array<eng::SpriteRenderer*, 6>& sprites) {
    progress(EndNumber + 1, ANSWERS);
    startTask(GenerateAsNew());
    pauseInput();
    fadeOuts.clear();
    for (eng::SpriteRenderer* sprite : sprites)
        if (sprite) fadeOuts.push_back(fade(*sprite, 0, 1));
}

// The callback is taken by value so that it lives in the coroutine across the wait; a reference to
// the caller's temporary would dangle by then.
eng::Task CosmosMathCalculation::afterBadAnswer(std::function<void()> clear) {
    pauseInput();
    co_await eng::wait(1);
    clear();
    resumeInput();
}

eng::Task CosmosMathCalculation::GenerateAsNew() {
    co_await eng::wait(1);
    // The fade-out ends in the same frame as the wait; ended first, it cannot overwrite
    // the fade back in.
    for (eng::Tween& fade : fadeOuts) fade.kill();
    fadeOuts.clear();
    // Done before the entries below go back to child 0: factSprites finds only shown children, so
    // a faded digit switched away first would stay transparent.
    for (const auto& fact : factSprites())
        for (eng::SpriteRenderer* sprite : fact)
            if (sprite) fade(*sprite, 1, 0.01f);
    invoke("DoStart", 0);
    ++EndNumber;
    for (const Digits* entry : {&rezultatfromFO, &secondNumberSO, &firstNumberFromThirdOperation_1,
                                &firstNumberFromThirdOperation_2})
        if (*entry) (*entry)->setCurrentChildIndex(0);
    canClick = true;
    // Leaves without resuming input, so the pause begun in finishGood is not lifted here after the
    // last answer.
    if (EndNumber >= ANSWERS) {
        EndGame();
        co_return;
    }
    resumeInput();
}

void CosmosMathCalculation::EndGame() {
    show(operationSequence, false);
    show(NumPad, false);
    pauseInput();
    eng::log::info("END GAME, GOOD");
    win();
}

}  // namespace Games::cap1game1

ENG_COMPONENT(Games::cap1game1::CosmosMathCalculation);
