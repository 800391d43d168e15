/*
 * Asks multiplication facts and judges the tapped card by the three numbers in its name. start
 * picks the window of factors, remembers where the movable digit displays stand and puts the first
 * question. From then on a good card closes the question through canClick, reveals the product and
 * plays an effect, and the end of that effect puts the displays back and either asks again or
 * wins. The factors and product of the current question are shared state: putQ sets them, and the
 * tap handler and the reveal read them.
 */
#include "games/MultiplyNumbers/MultiplyNumbers.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "src/events/ParticleSystemEvent.h"

namespace Games::cap2game2 {

using TavroUtils::Events::ParticleSystemEvent;

namespace {

void show(const MultiplyNumbers::DigitDisplay& display, bool on) {
    if (display) display->object().setActive(on);
}

// The display's child index is the digit itself, so its children have to stand in the order 0 to
// 9.
void setDigit(const MultiplyNumbers::DigitDisplay& display, int digit) {
    if (display) display->setCurrentChildIndex(digit);
}

// Moves a display along x in world units, its depth set to 0.
void moveRight(const MultiplyNumbers::DigitDisplay& display, float by) {
    if (!display) return;
    eng::Transform& t = display->object().transform();
    const eng::Vec3 p = t.position();
    t.setPosition({p.x + by, p.y, 0});
}

// A display that is not set gives the zero vector, which does no harm later because placeAt skips
// the same display.
eng::Vec3 positionOf(const MultiplyNumbers::DigitDisplay& display) {
    return display ? display->object().transform().position() : eng::Vec3{};
}

void placeAt(const MultiplyNumbers::DigitDisplay& display, eng::Vec3 position) {
    if (display) display->object().transform().setPosition(position);
}

// Shows a factor on its units (0) and tens (1) displays.
void showFactor(const std::array<MultiplyNumbers::DigitDisplay, 2>& displays, int factor) {
    // A factor of 10 shows 1 and 0; a factor of 7 hides the tens display and shows 7 alone.
    const bool twoDigits = factor >= 10;
    show(displays[1], twoDigits);
    if (twoDigits) setDigit(displays[1], factor / 10);
    setDigit(displays[0], factor % 10);
}

}  // namespace

// Reads the name from left to right, one number a turn. For "3_4_12" the first two turns must stop
// at a "_" and the third exactly at the end, so "3_4" and "3_4_12_" both throw.
MultiplyNumbers::Fact MultiplyNumbers::parseCardName(const std::string& name) {
    int parts[3] = {};
    const char* at = name.data();
    const char* end = name.data() + name.size();
    for (int i = 0; i < 3; ++i) {
        const auto [next, error] = std::from_chars(at, end, parts[i]);
        // The end is tested before the character is read, so a name that stops too early is
        // refused without reading past it.
        const bool separatorOk = i == 2 ? next == end : next != end && *next == '_';
        if (error != std::errc() || !separatorOk)
            throw std::invalid_argument("card \"" + name +
                                        "\" is not named as three numbers joined by \"_\"");
        at = next + 1;
    }
    return {parts[0], parts[1], parts[2]};
}

void MultiplyNumbers::describe(eng::Describe<MultiplyNumbers>& d) {
    d.field("lifeHUD", &MultiplyNumbers::lifeHUD)
        .field("goodFX", &MultiplyNumbers::goodFX)
        .field("badFX", &MultiplyNumbers::badFX)
        .field("goodEffectTemplate", &MultiplyNumbers::goodEffectTemplate)
        .field("badRobotTemplate", &MultiplyNumbers::badRobotTemplate)
        .field("numbers", &MultiplyNumbers::numbers)
        .field("firstPartBigNumbers", &MultiplyNumbers::firstPartBigNumbers)
        .field("secondPartBigNumbers", &MultiplyNumbers::secondPartBigNumbers)
        .field("resultPartBigNumbers", &MultiplyNumbers::resultPartBigNumbers)
        .field("toAsk", &MultiplyNumbers::toAsk)
        .field("canClick", &MultiplyNumbers::canClick);
}

void MultiplyNumbers::start() {
    resetSounds();
    goodFXClip = addSfx(goodFX);
    badFXClip = addSfx(badFX);
    judgeSounds(goodFXClip, badFXClip);
    progress(0, toAsk);
    // Taps are heard from here on, but NumberClicked takes them for plain clicks until putQ sets
    // canClick.
    onTap(numbers, [this](int i) { NumberClicked(*numbers[static_cast<std::size_t>(i)]); });

    showWindow(eng::random().range(1, 7));

    usedNumbers.clear();
    // Taken before the first putQ, since both the question and the reveal shift these displays and
    // GoodEffectDone needs the unshifted places.
    resultInitialPosition0 = positionOf(resultPartBigNumbers[0]);
    resultInitialPosition1 = positionOf(resultPartBigNumbers[1]);
    resultInitialPosition2 = positionOf(resultPartBigNumbers[2]);
    secondNumberInitialPosition = positionOf(secondPartBigNumbers[0]);
    putQ();
}

// Sets each card on or off, so a second call with another window also brings back cards hidden by
// the first. With lowest 4, the cards whose factors both lie in 4 to 7 stay, such as 4_7_28, while
// 4_8_32 is hidden.
void MultiplyNumbers::showWindow(int lowest) {
    minNumberToAsk = lowest;
    maxNumberToAsk = minNumberToAsk + 3;
    // Only the window's cards are laid out for the child; the others would cover them.
    for (const eng::Ref<eng::Object>& card : numbers) {
        if (!card) continue;
        const Fact f = parseCardName(card->name());
        auto inWindow = [this](int n) { return n >= minNumberToAsk && n <= maxNumberToAsk; };
        card->setActive(inWindow(f.first) && inWindow(f.second));
    }
    layOutWindow();
}

void MultiplyNumbers::layOutWindow() {
    // The scene places each card by its factors' remainders, so that every window fills the
    // same four columns and rows; here they are read from lowest factor to highest, first
    // factors from left to right and second factors from the top down.
    std::vector<float> columns, rows;
    // Only active cards are read, so showWindow must have switched the others off first. Positions
    // are compared exactly: cards of one column need the very same x, or they count as two
    // columns.
    for (const eng::Ref<eng::Object>& card : numbers) {
        if (!card || !card->activeSelf()) continue;
        const eng::Vec3 p = card->transform().position();
        if (std::find(columns.begin(), columns.end(), p.x) == columns.end()) columns.push_back(p.x);
        if (std::find(rows.begin(), rows.end(), p.y) == rows.end()) rows.push_back(p.y);
    }
    std::sort(columns.begin(), columns.end());
    std::sort(rows.begin(), rows.end(), std::greater<>());
    for (const eng::Ref<eng::Object>& card : numbers) {
        if (!card || !card->activeSelf()) continue;
        const Fact f = parseCardName(card->name());
        // In the window 4 to 7, card 5_6_30 gets column 1 and row 2: second from the left and
        // third from the top.
        const auto column = static_cast<std::size_t>(f.first - minNumberToAsk);
        const auto row = static_cast<std::size_t>(f.second - minNumberToAsk);
        // A factor below the window would turn into a huge unsigned index, so this one test covers
        // both sides and also a grid with too few places.
        if (column >= columns.size() || row >= rows.size()) continue;
        const eng::Vec3 p = card->transform().position();
        card->transform().setPosition({columns[column], rows[row], p.z});
    }
}

// Needs the displays at their starting places, because a second factor of 10 shifts its units
// display from wherever it stands.
void MultiplyNumbers::putQ() {
    ++asked;
    alreadyClicked.clear();

    std::string fact;
    // Draws again until the pair is new. Four factors give at most ten pairs when order is
    // ignored, so toAsk must not go above 10, or the loop would never end.
    do {
        firstPartBigNumber = eng::random().range(minNumberToAsk, maxNumberToAsk);
        secondPartBigNumber = eng::random().range(minNumberToAsk, maxNumberToAsk);
        fact = std::to_string(firstPartBigNumber) + "_" + std::to_string(secondPartBigNumber);
    } while (std::find(usedNumbers.begin(), usedNumbers.end(), fact) != usedNumbers.end());
    usedNumbers.push_back(fact);
    // The swapped pair is used up too: after 3 times 4, neither 3_4 nor 4_3 is asked again. A
    // square is simply listed twice.
    usedNumbers.push_back(std::to_string(secondPartBigNumber) + "_" +
                          std::to_string(firstPartBigNumber));
    resultPartBigNumber = firstPartBigNumber * secondPartBigNumber;

    showFactor(firstPartBigNumbers, firstPartBigNumber);
    showFactor(secondPartBigNumbers, secondPartBigNumber);
    if (secondPartBigNumber >= 10) moveRight(secondPartBigNumbers[0], 0.23f);

    for (const DigitDisplay& digit : resultPartBigNumbers) show(digit, false);
    // The digits are set while hidden, ready for the reveal: 42 sets 2 and 4, and 100 sets 0, 0
    // and 1. Higher displays may keep an old digit, but revealProduct leaves them hidden.
    setDigit(resultPartBigNumbers[0], resultPartBigNumber % 10);
    if (resultPartBigNumber >= 10) setDigit(resultPartBigNumbers[1], resultPartBigNumber / 10 % 10);
    if (resultPartBigNumber >= 100) setDigit(resultPartBigNumbers[2], resultPartBigNumber / 100);
    canClick = true;
}

void MultiplyNumbers::NumberClicked(eng::Object& target) {
    if (!canClick ||
        std::find(alreadyClicked.begin(), alreadyClicked.end(), &target) != alreadyClicked.end()) {
        click();
        return;
    }
    const Fact card = parseCardName(target.name());
    // The order of the factors counts: for 3 times 4, the card 4_3_12 is wrong although its
    // product is the same.
    if (card == Fact{firstPartBigNumber, secondPartBigNumber, resultPartBigNumber}) {
        // Closed before anything else happens, so no further card is judged until putQ opens the
        // next question.
        canClick = false;
        eng::log::info("GOOD CLICK");
        usefulTap();
        const eng::Vec3 at = revealProduct(target);
        auto digit = [this](std::size_t i) -> eng::Object* {
            return resultPartBigNumbers[i] ? &resultPartBigNumbers[i]->object() : nullptr;
        };
        showRight({digit(0), digit(1), digit(2)});
        // asked already includes the current question, so it equals the number of good cards at
        // this point.
        progress(asked, toAsk);
        if (goodEffectTemplate) {
            eng::Object& effect = eng::instantiate(goodEffectTemplate, at);
            // The next question, or the win, comes only from this event, so the effect template
            // has to carry a ParticleSystemEvent.
            if (auto* done = effect.getComponent<ParticleSystemEvent>())
                done->ParticleSystemDone.add(
                    *this, [this](ParticleSystemEvent& sender) { GoodEffectDone(sender); });
            if (badRobotTemplate) {
                eng::Object& robot =
                    eng::instantiate(badRobotTemplate, effect.transform().position());
                if (auto* sprite = robot.getComponent<eng::SpriteRenderer>()) fade(*sprite, 1, 3);
            }
        }
        target.setActive(false);
        return;
    }
    eng::log::info("BAD CLICK");
    showWrong(&target);
    // Without a lifeHUD no hearts are left, and the first wrong card loses.
    const int left = lifeHUD ? lifeHUD->decreaseLifes() : 0;
    if (left > 0) {
        alreadyClicked.emplace_back(&target);
        return;
    }
    canClick = false;
    eng::log::info("END GAME BAD");
    die(0);
}

// Shows only the digits the product has and returns where the effect should play. For 8 the units
// display moves 0.3 to the left and the card's place is returned as it is; 42 moves no display and
// gives a place 0.15 to the right; 100 moves all three displays and the place by 0.3.
eng::Vec3 MultiplyNumbers::revealProduct(const eng::Object& card) {
    const eng::Vec3 p = card.transform().position();
    if (resultPartBigNumber < 10) {
        show(resultPartBigNumbers[0], true);
        moveRight(resultPartBigNumbers[0], -0.3f);
        return p;
    }
    if (resultPartBigNumber < 100) {
        show(resultPartBigNumbers[0], true);
        show(resultPartBigNumbers[1], true);
        return {p.x + 0.15f, p.y, 0};
    }
    for (const DigitDisplay& digit : resultPartBigNumbers) {
        show(digit, true);
        moveRight(digit, 0.3f);
    }
    return {p.x + 0.3f, p.y, 0};
}

void MultiplyNumbers::GoodEffectDone(ParticleSystemEvent&) {
    if (asked < toAsk) {
        // The shifts are relative, so without this reset they would add up from question to
        // question.
        placeAt(resultPartBigNumbers[0], resultInitialPosition0);
        placeAt(resultPartBigNumbers[1], resultInitialPosition1);
        placeAt(resultPartBigNumbers[2], resultInitialPosition2);
        placeAt(secondPartBigNumbers[0], secondNumberInitialPosition);
        putQ();
        return;
    }
    eng::log::info("END GAME GOOD");
    die(1);
}

}  // namespace Games::cap2game2

ENG_COMPONENT(Games::cap2game2::MultiplyNumbers);
