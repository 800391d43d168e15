/*
 * Runs the division path: it draws an exact division for each equation, judges the digit pressed
 * on the pad and clears the way for the robot. Control circles between three methods: DoStart sets
 * up an equation, setValue judges a press, and a good one starts the task wait, which calls
 * DoStart again two seconds later. They share a set of counters, which setValue advances while
 * wait is suspended, apart from layerIndex, which wait advances itself. What each side reads
 * therefore depends on which step of the task has already run.
 */
#include "games/MathDivision/MathDivision.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"

namespace Games::cap1game2 {

using TavroUtils::Visual::ObjectSequence;

namespace {

// Gives null for an index outside the list, so a scene with fewer entries than equations skips
// that part instead of reading past the end; callers test the pointer or hand it to show, which
// does.
template <class T>
T* at(const std::vector<eng::Ref<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].get()
                                                       : nullptr;
}

void show(eng::Object* holder, bool on) {
    if (holder) holder->setActive(on);
}

// Fills `found`, whose room is reused from question to question.
void displaysUnder(eng::Object* holder, std::vector<MathDivision::DigitDisplay>& found) {
    found.clear();
    if (holder)
        holder->forEachInChildren<ObjectSequence>(
            [&](ObjectSequence& s) { found.emplace_back(&s); }, true);
}

// Adds only the child the display is showing now, and adds nothing for a null display, no current
// child or a child without a sprite.
void addShownSprite(eng::KeptVector<eng::SpriteRenderer*>& sprites, const ObjectSequence* display) {
    eng::Object* shown = display ? display->CurrentChild() : nullptr;
    if (auto* sprite = shown ? shown->getComponent<eng::SpriteRenderer>() : nullptr)
        sprites.push_back(sprite);
}

}  // namespace

void MathDivision::describe(eng::Describe<MathDivision>& d) {
    d.field("goodFX", &MathDivision::goodFX)
        .field("badFX", &MathDivision::badFX)
        .field("lifes", &MathDivision::lifes)
        .field("FirstNumberEquations", &MathDivision::FirstNumberEquations)
        .field("SecondNumberEquations", &MathDivision::SecondNumberEquations)
        .field("operand", &MathDivision::operand)
        .field("RezultatIndex", &MathDivision::RezultatIndex)
        .field("RezultatNumbers", &MathDivision::RezultatNumbers)
        .field("numberPad", &MathDivision::numberPad)
        .field("padColliders", &MathDivision::padColliders)
        .field("layers", &MathDivision::layers)
        .field("RobotPosition", &MathDivision::RobotPosition)
        .field("Robot", &MathDivision::Robot)
        .field("StrechFX", &MathDivision::StrechFX)
        .method("DoStart", &MathDivision::DoStart);
}

void MathDivision::start() {
    resetSounds();
    goodFXClip = addSfx(goodFX);
    badFXClip = addSfx(badFX);
    judgeSounds(goodFXClip, badFXClip);
    progress(0, EQUATIONS);

    // The key faces, in the order found, show 0, 1, 2, ...
    displaysUnder(numberPad.get(), padIndex);
    // The counter is a member that starts at 0 and is not reset here, so the faces are numbered
    // correctly for one run of start.
    for (const DigitDisplay& face : padIndex) face->setCurrentChildIndex(index++);
    onTap(padColliders, [this](int digit) { setValue(digit); });

    for (int i = 0; i < static_cast<int>(operand.size()); ++i) show(at(operand, i), i == 0);
    for (const eng::Ref<eng::Object>& holder : RezultatNumbers) show(holder.get(), false);
    DoStart();
}

// Writes to the displays collected in FirstNumber, so DoStart must have gathered those of the
// current equation first; otherwise the digits would land on the previous one.
int MathDivision::GetFirstNumber() {
    N1Index = draw(firstIndex);
    showNumber(FirstNumber, N1Index);
    return N1Index;
}

int MathDivision::GetSecondNumber() {
    N2Index = draw(secondIndex);
    showNumber(secondNumber, N2Index);
    return N2Index;
}

void MathDivision::DoStart() {
    // Wrong digits are remembered for one question only, so a digit that cost a heart before can
    // cost one again here.
    badClicks.clear();
    show(at(operand, eqIndex), true);
    displaysUnder(at(FirstNumberEquations, eqIndex), FirstNumber);
    displaysUnder(at(SecondNumberEquations, eqIndex), secondNumber);
    displaysUnder(at(operand, eqIndex), operandIndex);

    GetFirstNumber();
    GetSecondNumber();
    suma = N1Index / N2Index;
    // Both numbers are drawn again until the division is exact with a one-digit quotient. 85 / 7
    // leaves a remainder and 84 / 7 gives 12, so both are rejected; 56 / 7 gives 8 and stays. The
    // divisor's range starts at 1, which keeps the division and the remainder defined.
    while (N1Index % N2Index != 0 || suma > 9) {
        GetFirstNumber();
        GetSecondNumber();
        suma = N1Index / N2Index;
    }
    eng::log::info(N1Index, "/", N2Index, "=", suma);
}

// Takes the index of the pressed key as the digit. With 56 / 7 asked, 6 costs a heart, a second 6
// only clicks, and 8 starts the good-answer sequence.
void MathDivision::setValue(int digit) {
    if (!CanClick) return;
    if (ObjectSequence* answer = at(RezultatIndex, resIndex)) answer->setCurrentChildIndex(digit);

    if (digit == suma) {
        usefulTap();
        pauseInput();
        eng::log::info("Good Click");
        // Must come before the counters move: the first step of the task picks the sprites to fade
        // with the layerIndex and operandIndex of the equation just answered.
        startTask(wait(eqIndex));
        show(at(RezultatNumbers, resIndex), true);
        showRight(at(RezultatNumbers, resIndex));
        ++eqIndex;
        ++resIndex;
        ++indexPosition;
        progress(resIndex, EQUATIONS);
        // The task raises layerIndex only after a second, so here it still counts the answers
        // before this one: 0 to 4 for the first five, which return, and 5 for the sixth, which
        // wins.
        if (layerIndex < 5) return;
        eng::log::info("END GAME, GOOD");
        // The robot reaches the flag first.
        winAfter(2);
        eqIndex = resIndex = layerIndex = 0;
        // Stops further presses from being judged and keeps the suspended task from setting up
        // another equation. indexPosition is left alone, so the robot still moves to its last
        // spot.
        CanClick = false;
        return;
    }

    if (std::find(badClicks.begin(), badClicks.end(), digit) != badClicks.end()) {
        click();  // already paid for: heard, so that every press answers, but costs nothing
        return;
    }
    showWrong(at(padColliders, digit));
    if (loseLife(lifes.get())) return;
    badClicks.push_back(digit);
    eng::log::info("Bad Click");
}

// Gathers what disappears with an answered equation: its signs, the entered quotient and the
// current covering layer. It has to run before DoStart refills operandIndex with the next
// equation's displays.
eng::KeptVector<eng::SpriteRenderer*> MathDivision::spritesToFade(int answered) const {
    eng::KeptVector<eng::SpriteRenderer*> sprites;
    for (const DigitDisplay& sign : operandIndex) addShownSprite(sprites, sign.get());
    addShownSprite(sprites, at(RezultatIndex, answered));
    for (eng::Object* part : {at(operand, answered), at(layers, layerIndex)})
        if (part)
            for (eng::SpriteRenderer* sprite :
                 part->getComponentsInChildren<eng::SpriteRenderer>(true))
                sprites.push_back(sprite);
    // A sprite reached two ways fades once.
    std::sort(sprites.begin(), sprites.end());
    // unique drops only neighbouring duplicates, hence the sort before it. Signs are a likely
    // case, being found both through operandIndex and under the operand group.
    sprites.erase(std::unique(sprites.begin(), sprites.end()), sprites.end());
    return sprites;
}

eng::Task MathDivision::wait(int answered) {
    if (eng::Object* spot = at(RobotPosition, answered); spot && StrechFX)
        eng::instantiate(StrechFX, spot->transform().position());
    // The fades last 1.5 s, so they are over before the next equation appears at two seconds.
    for (eng::SpriteRenderer* sprite : spritesToFade(answered)) fade(*sprite, 0, 1.5f);
    co_await eng::wait(1);

    // By now setValue has raised indexPosition from its start of -1, so the first answer sends the
    // robot to spot 0, the same spot where the effect appeared.
    if (eng::Object* spot = at(RobotPosition, indexPosition); spot && Robot)
        eng::tween::move(*Robot, spot->transform().position(), 1).setEase(eng::Ease::Linear);
    show(at(layers, layerIndex), false);
    ++layerIndex;
    co_await eng::wait(1);

    // The next question shows as the robot reaches its spot, and the pad takes presses from
    // that moment on: a digit pressed on a shown question is never dropped.
    if (CanClick) DoStart();
    resumeInput();
}

}  // namespace Games::cap1game2

ENG_COMPONENT(Games::cap1game2::MathDivision);
