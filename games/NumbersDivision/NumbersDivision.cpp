/*
 * Draws a row of exact divisions, judges the digits pressed on a pad and plays the step to the
 * next equation after a good answer. DoStart fills the displays and gives every set key a click
 * handler that leads to Calculate. A good answer there starts GetRezultat, which fades the old
 * equation, waits, and then shows the next one. The displays themselves hold the operands, so
 * quotientOf works the answer out from what is on screen. The position counters are shared by both
 * methods: Calculate moves some at once, GetRezultat moves index and LayerIndex only after its
 * wait.
 */
#include "games/NumbersDivision/NumbersDivision.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "src/events/MouseEventSystem.h"
#include "src/interface/GamePause.h"

namespace Games::cap1game3 {

using TavroUtils::Events::MouseEventSystem;
using TavroUtils::Events::MouseEventType;
using TavroUtils::Visual::ObjectSequence;

namespace {

// Gives null for an index outside the list, so callers can pass counters that have run past the
// last entry, or RobotPosIndex while it is still -1.
template <class T>
T* at(const std::vector<eng::Ref<T>>& list, int i) {
    // The size is cast to int because a comparison in unsigned would turn -1 into a huge number.
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].get()
                                                       : nullptr;
}

void show(eng::Object* holder, bool on) {
    if (holder) holder->setActive(on);
}

// A missing display reads as 0, which quotientOf relies on to notice a missing divisor.
int shown(const ObjectSequence* display) {
    return display ? static_cast<int>(display->CurrentChildIndex()) : 0;
}

// Takes only the child on show; a display without a child, or a child without a sprite, adds
// nothing.
void addShownSprite(eng::KeptVector<eng::SpriteRenderer*>& sprites, const ObjectSequence& display) {
    eng::Object* child = display.CurrentChild();
    if (auto* sprite = child ? child->getComponent<eng::SpriteRenderer>() : nullptr)
        sprites.push_back(sprite);
}

// The lambdas run long after this call returns, so they capture the pointer by value and not the
// reference parameter.
eng::Tween fadeOut(eng::SpriteRenderer& sprite, float seconds) {
    eng::SpriteRenderer* r = &sprite;
    return eng::tween::fade(
               &sprite.object(), [r] { return r->color(); }, [r](eng::Color c) { r->setColor(c); },
               0, seconds)
        .setEase(eng::Ease::Linear);
}

}  // namespace

void NumbersDivision::describe(eng::Describe<NumbersDivision>& d) {
    d.field("NumPad", &NumbersDivision::NumPad)
        .field("PadCiliders", &NumbersDivision::PadCiliders)
        .field("LeftZeciNumbers", &NumbersDivision::LeftZeciNumbers)
        .field("LeftUnitatiNumbers", &NumbersDivision::LeftUnitatiNumbers)
        .field("RightNumbers", &NumbersDivision::RightNumbers)
        .field("NumberResul", &NumbersDivision::NumberResul)
        .field("hideRezultat", &NumbersDivision::hideRezultat)
        .field("DisabledOperations", &NumbersDivision::DisabledOperations)
        .field("Robot", &NumbersDivision::Robot)
        .field("StrechPsFx", &NumbersDivision::StrechPsFx)
        .field("Layers", &NumbersDivision::Layers)
        .field("RobotPositions", &NumbersDivision::RobotPositions)
        .method("DoStart", &NumbersDivision::DoStart);
}

void NumbersDivision::start() {
    DoStart();
}

// Nine digits serve exactly three tries of three, so the pool runs empty between tries and not
// inside one; that keeps the digits of an equation distinct.
int NumbersDivision::drawDigit() {
    if (!NumberSequence.randomRule->hasNumbersLeft()) NumberSequence.randomRule->Reset();
    return NumberSequence.getRandom(false);
}

// Draws all three digits again until they fit: 5, 6 and 8 give 56:8=7 and stay, 5, 7 and 8 leave
// remainder 1, and 9, 6 and 3 give 32, which no single key could enter. The child index of a
// display doubles as its digit.
void NumbersDivision::Getnumbers(int i) {
    ObjectSequence* tens = at(LeftZeciNumbers, i);
    ObjectSequence* units = at(LeftUnitatiNumbers, i);
    ObjectSequence* divisor = at(RightNumbers, i);
    if (!tens || !units || !divisor) return;
    do {
        tens->setCurrentChildIndex(drawDigit());
        units->setCurrentChildIndex(drawDigit());
        divisor->setCurrentChildIndex(drawDigit());
        const int dividend = 10 * shown(tens) + shown(units);
        Modulo = dividend % shown(divisor);
        sum = dividend / shown(divisor);
    } while (Modulo != 0 || sum > 9);
    eng::log::info(10 * shown(tens) + shown(units), ":", shown(divisor), "=", sum);
}

// Returns -1 when there is no divisor to read, as for an index past the last equation; no key has
// that number, so no press can match it.
int NumbersDivision::quotientOf(int i) const {
    const int divisor = shown(at(RightNumbers, i));
    if (divisor == 0) return -1;
    return (10 * shown(at(LeftZeciNumbers, i)) + shown(at(LeftUnitatiNumbers, i))) / divisor;
}

void NumbersDivision::DoStart() {
    for (int i = 0; i < static_cast<int>(LeftZeciNumbers.size()); ++i) Getnumbers(i);

    numbers.clear();
    if (NumPad)
        for (ObjectSequence* face : NumPad->getComponentsInChildren<ObjectSequence>(true))
            numbers.emplace_back(face);
    // The faces are numbered in the order they are found under NumPad, while a key's digit is its
    // place in PadCiliders; both orders have to agree for a key to enter the digit it shows.
    for (std::size_t i = 0; i < numbers.size(); ++i)
        numbers[i]->setCurrentChildIndex(static_cast<std::uint32_t>(i));

    for (std::size_t key = 0; key < PadCiliders.size(); ++key) {
        if (!PadCiliders[key]) continue;
        const int digit = static_cast<int>(key);
        PadCiliders[key]->getOrAddComponent<MouseEventSystem>().MouseEvent.add(
            *this, [this, digit](eng::Object&, MouseEventType type) {
                if (type == MouseEventType::CLICK) Calculate(digit);
            });
    }

    for (int i = 0; i < static_cast<int>(DisabledOperations.size()); ++i)
        show(at(DisabledOperations, i), i == CurentIndex);
    for (const eng::Ref<eng::Object>& holder : hideRezultat) show(holder.get(), false);
}

// Judges one press. A wrong digit moves no counter, so the same equation stays open and the next
// press overwrites the digit shown.
void NumbersDivision::Calculate(int key) {
    if (ended_) {
        Judged.raise(nullptr, false);
        return;
    }
    TargetIndex = key;
    if (ObjectSequence* answer = at(NumberResul, index)) answer->setCurrentChildIndex(TargetIndex);

    if (TargetIndex != quotientOf(CurentIndex)) {
        eng::log::info("Bad Answer");
        show(at(hideRezultat, showRezultat), true);
        Judged.raise(at(hideRezultat, showRezultat), false);
        return;
    }
    eng::log::info("Good Answer");
    Answered.raise();
    // The pad has to be shut here: until the routine moves index on, it lags behind CurentIndex,
    // and a press would be judged against the new equation but written into the old one's answer.
    padOff_ = TavroUtils::Interface::pauseGamePieces(engine());
    startTask(GetRezultat());
    show(at(hideRezultat, showRezultat), true);
    Judged.raise(at(hideRezultat, showRezultat), true);
    // These move only after the holder has been shown and judged, since showRezultat still has to
    // name the answered equation there. The first part of GetRezultat reads index and LayerIndex,
    // which are left alone here.
    ++RobotPosIndex;
    ++showRezultat;
    ++CurentIndex;
    // LayerIndex counts the finished routines, so it is 0 at the first good answer and 5 at the
    // sixth.
    if (LayerIndex >= 5) {
        eng::log::info("END GAME, GOOD");
        ended_ = true;
    }
}

// Before the wait index means the equation just answered; after it CurentIndex and RobotPosIndex
// already mean the next one. After the first good answer that is index 0, then CurentIndex 1 and
// RobotPosIndex 0.
eng::Task NumbersDivision::GetRezultat() {
    if (eng::Object* spot = at(RobotPositions, index); spot && StrechPsFx)
        eng::instantiate(StrechPsFx, spot->transform().position());

    eng::KeptVector<eng::SpriteRenderer*> sprites;
    if (eng::Object* layer = at(Layers, LayerIndex))
        for (eng::SpriteRenderer* s : layer->getComponentsInChildren<eng::SpriteRenderer>(true))
            sprites.push_back(s);
    for (eng::Object* part : {at(DisabledOperations, index), at(hideRezultat, index)}) {
        if (!part) continue;
        for (ObjectSequence* display : part->getComponentsInChildren<ObjectSequence>(true))
            addShownSprite(sprites, *display);
        // The equation's group fades whole, but of the answer's holder only the digit on show is
        // taken.
        if (part == at(DisabledOperations, index))
            for (eng::SpriteRenderer* s : part->getComponentsInChildren<eng::SpriteRenderer>(true))
                sprites.push_back(s);
    }
    // A sprite reached two ways fades once.
    std::sort(sprites.begin(), sprites.end());
    // Unique drops only neighbouring duplicates, hence the sort before it.
    sprites.erase(std::unique(sprites.begin(), sprites.end()), sprites.end());
    for (eng::SpriteRenderer* sprite : sprites) fadeOut(*sprite, 1.5f);
    co_await eng::wait(2);

    show(at(DisabledOperations, CurentIndex), true);
    if (eng::Object* spot = at(RobotPositions, RobotPosIndex); spot && Robot)
        eng::tween::move(*Robot, spot->transform().position(), 1).setEase(eng::Ease::Linear);
    ++index;
    // The fade lasts 1.5 seconds and the wait 2, so the layer is switched off once it can no
    // longer be seen.
    show(at(Layers, LayerIndex), false);
    ++LayerIndex;
    padOff_.release();
    // Raised as the robot's one-second move begins, so a listener that wants it standing still
    // must wait that long itself.
    if (ended_) Finished.raise();
}

}  // namespace Games::cap1game3

ENG_COMPONENT(Games::cap1game3::NumbersDivision);
