#include "games/CosmosMathCalculation/CosmosMathCalculation.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/tween/tween.h"
#include "src/events/MouseEventSystem.h"
#include "src/sound/SoundManager.h"

using TavroUtils::Sound::SoundManager;
using TavroUtils::Visual::ObjectSequence;

namespace {

eng::SpriteRenderer* spriteOf(const CosmosMathCalculation::Digits& display) {
    eng::Object* shown = display ? display->CurrentChild() : nullptr;
    return shown ? shown->getComponent<eng::SpriteRenderer>() : nullptr;
}

void show(const eng::Ref<eng::Object>& holder, bool on) {
    if (holder) holder->setActive(on);
}

void play(const std::shared_ptr<TavroUtils::Sound::SoundClip>& clip) {
    if (clip) clip->Play();
}

}  // namespace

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
    SoundManager::reset();
    auto sounds = SoundManager::getInstance();
    clickFXClip = sounds->addSound(clickFX, SoundManager::SFX);
    goodFXClip = sounds->addSound(goodFX, SoundManager::SFX);
    badFXClip = sounds->addSound(badFX, SoundManager::SFX);

    if (NumPad) {
        // The key faces, in the order found, show 0, 1, 2, ...
        const auto faces = NumPad->getComponentsInChildren<ObjectSequence>(true);
        for (std::size_t i = 0; i < faces.size(); ++i)
            faces[i]->setCurrentChildIndex(static_cast<std::uint32_t>(i));
    }
    for (const eng::Ref<eng::Object>& key : padColliders)
        if (key)
            key->getOrAddComponent<TavroUtils::Events::MouseEventSystem>().MouseEvent.add(
                this, &CosmosMathCalculation::setNumber);
    DoStart();
}

int CosmosMathCalculation::drawDividend(int& into, const std::array<Digits, 2>* shownOn) {
    if (!MultipleNumbersRnd.randomRule->hasNumbersLeft()) MultipleNumbersRnd.randomRule->Reset();
    into = MultipleNumbersRnd.getRandom(false);
    if (shownOn) {
        if ((*shownOn)[0]) (*shownOn)[0]->setCurrentChildIndex(into / 10);
        if ((*shownOn)[1]) (*shownOn)[1]->setCurrentChildIndex(into % 10);
    }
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

int CosmosMathCalculation::drawDivisor() {
    if (!SingleNumberRnd.randomRule->hasNumbersLeft()) SingleNumberRnd.randomRule->Reset();
    return SingleNumberRnd.getRandom(false);
}

void CosmosMathCalculation::DoStart() {
    GetFirstNumberFromFirstOperation();
    GetSecondNumberFromSecondOperation();
    getNumberFromThirdOperation();

    show(firstResultFOActive, false);
    show(secondNumberSOActive, false);
    for (const eng::Ref<eng::Object>& holder : thirdNumberSetActive) show(holder, false);

    if (!operatorRND.randomRule->hasNumbersLeft()) operatorRND.randomRule->Reset();
    const int asked = operatorRND.getRandom(false);
    if (operationsIndex) operationsIndex->setCurrentChildIndex(asked);

    auto divides = [](int dividend, int divisor) {
        return dividend % divisor == 0 && dividend / divisor <= 9;
    };

    NumberIndexSingleSO = drawDivisor();
    while (!divides(NumberIndexSO, NumberIndexSingleSO)) {
        GetSecondNumberFromSecondOperation();
        NumberIndexSingleSO = drawDivisor();
    }
    getSumaForSO = NumberIndexSO / NumberIndexSingleSO;
    if (rezultatFromSO) rezultatFromSO->setCurrentChildIndex(getSumaForSO);

    auto drawShownDivisor = [this](const Digits& shownOn) {
        const int divisor = drawDivisor();
        if (shownOn) shownOn->setCurrentChildIndex(divisor);
        return divisor;
    };

    int divisor = drawShownDivisor(SecondNumberFromFirstOperation);
    while (!divides(NumberIndexFO, divisor)) {
        GetFirstNumberFromFirstOperation();
        divisor = drawShownDivisor(SecondNumberFromFirstOperation);
    }
    getSumaForFO = NumberIndexFO / divisor;

    divisor = drawShownDivisor(SecondNumberFromThirdOperation);
    while (!divides(NumberIndexTO, divisor)) {
        getNumberFromThirdOperation();
        divisor = drawShownDivisor(SecondNumberFromThirdOperation);
    }
    getSumaForTO = NumberIndexTO / divisor;
    if (rezultatFromTO) rezultatFromTO->setCurrentChildIndex(getSumaForTO);
}

void CosmosMathCalculation::setNumber(eng::Object& target, MouseEventType type) {
    if (type != MouseEventType::CLICK) return;
    const auto key = std::find_if(padColliders.begin(), padColliders.end(),
                                  [&](const eng::Ref<eng::Object>& k) { return k == &target; });
    if (key == padColliders.end() || !operationsIndex) return;
    const int digit = static_cast<int>(key - padColliders.begin());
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

void CosmosMathCalculation::judgeFirst(int digit) {
    if (rezultatfromFO) rezultatfromFO->setCurrentChildIndex(digit);
    show(firstResultFOActive, true);
    if (digit == getSumaForFO) {
        eng::log::info("Good Click");
        play(goodFXClip);
        finishGood(factSprites()[0]);
        return;
    }
    eng::log::info("Bad Click");
    play(badFXClip);
    if (loseLife()) return;
    startTask(Enabled_3());
    setPadEnabled(false);
}

void CosmosMathCalculation::judgeSecond(int digit) {
    show(secondNumberSOActive, true);
    if (secondNumberSO) secondNumberSO->setCurrentChildIndex(digit);
    if (digit == NumberIndexSingleSO) {
        play(goodFXClip);
        eng::log::info("Good Click");
        finishGood(factSprites()[1]);
        return;
    }
    play(badFXClip);
    eng::log::info("Bad Click");
    if (loseLife()) return;
    startTask(Enabled_2());
    setPadEnabled(false);
}

void CosmosMathCalculation::judgeThird(int digit) {
    if (canClick) {
        // The tens digit: recorded, not judged.
        play(clickFXClip);
        if (firstNumberFromThirdOperation_1) {
            firstNumberFromThirdOperation_1->setCurrentChildIndex(digit);
            number_1 = 10 * static_cast<int>(firstNumberFromThirdOperation_1->CurrentChildIndex());
        }
        show(thirdNumberSetActive[0], true);
        canClick = false;
        return;
    }
    if (firstNumberFromThirdOperation_2) {
        firstNumberFromThirdOperation_2->setCurrentChildIndex(digit);
        number_2 = static_cast<int>(firstNumberFromThirdOperation_2->CurrentChildIndex());
    }
    show(thirdNumberSetActive[1], true);
    thirdSum = number_1 + number_2;
    if (thirdSum == NumberIndexTO) {
        eng::log::info("Good Click");
        play(goodFXClip);
        finishGood(factSprites()[2]);
        return;
    }
    eng::log::info("Bad Click");
    if (loseLife()) return;
    play(badFXClip);
    startTask(Enabled());
    setPadEnabled(false);
}

bool CosmosMathCalculation::loseLife() {
    const int left = lifes ? lifes->decreaseLifes() : 0;
    if (left != 0) return false;
    die(0);
    return true;
}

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

void CosmosMathCalculation::finishGood(const std::array<eng::SpriteRenderer*, 6>& sprites) {
    startTask(GenerateAsNew());
    setPadEnabled(false);
    fadeOuts.clear();
    for (eng::SpriteRenderer* sprite : sprites)
        if (sprite) fadeOuts.push_back(fadeTo(*sprite, 0, 1));
}

eng::Tween CosmosMathCalculation::fadeTo(eng::SpriteRenderer& sprite, float alpha, float seconds) {
    eng::SpriteRenderer* r = &sprite;
    return eng::tween::fade(
               &sprite.object(), [r] { return r->color(); }, [r](eng::Color c) { r->setColor(c); },
               alpha, seconds)
        .setEase(eng::Ease::Linear);
}

void CosmosMathCalculation::setPadEnabled(bool enabled) {
    for (const eng::Ref<eng::Object>& key : padColliders)
        if (key)
            if (auto* collider = key->getComponent<eng::CircleCollider2D>())
                collider->setEnabled(enabled);
}

eng::Task CosmosMathCalculation::GenerateAsNew() {
    co_await eng::wait(1);
    // The fade-out ends in the same frame as the wait; ended first, it cannot overwrite
    // the fade back in.
    for (eng::Tween& fade : fadeOuts) fade.kill();
    fadeOuts.clear();
    for (const auto& fact : factSprites())
        for (eng::SpriteRenderer* sprite : fact)
            if (sprite) fadeTo(*sprite, 1, 0.01f);
    invoke("DoStart", 0);
    ++EndNumber;
    for (const Digits* entry : {&rezultatfromFO, &secondNumberSO, &firstNumberFromThirdOperation_1,
                                &firstNumberFromThirdOperation_2})
        if (*entry) (*entry)->setCurrentChildIndex(0);
    canClick = true;
    if (EndNumber > 6) {
        EndGame();
        co_return;
    }
    setPadEnabled(true);
}

eng::Task CosmosMathCalculation::Enabled() {
    co_await eng::wait(1);
    for (const eng::Ref<eng::Object>& holder : thirdNumberSetActive) show(holder, false);
    canClick = true;
    setPadEnabled(true);
}

eng::Task CosmosMathCalculation::Enabled_2() {
    co_await eng::wait(1);
    show(secondNumberSOActive, false);
    setPadEnabled(true);
}

eng::Task CosmosMathCalculation::Enabled_3() {
    co_await eng::wait(1);
    show(firstResultFOActive, false);
    setPadEnabled(true);
}

void CosmosMathCalculation::EndGame() {
    show(operationSequence, false);
    show(NumPad, false);
    setPadEnabled(false);
    eng::log::info("END GAME, GOOD");
    die(1);
}

ENG_COMPONENT(CosmosMathCalculation);
