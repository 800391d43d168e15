/*
 * Draws four places and a three-digit number for each, then steps through them by a chain of
 * callbacks. askCity starts slideToCity, whose last tween opens input; pressDigit fills rows until
 * checkNumber can judge, and onEffectDone either calls askCity again or ends the game. canClick is
 * open just between the dot's arrival and the verdict, and the three row flags limit each row to
 * one digit per attempt. asked is the index of the current city and starts at -1, so the first
 * askCity makes it 0.
 */
#include "games/FindCityCoordonates/FindCityCoordonates.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/tween.h"
#include "src/events/ParticleSystemEvent.h"

namespace Games::cap5game1 {

namespace {

void show(const eng::Ref<eng::Object>& object, bool on) {
    if (object) object->setActive(on);
}

// The plain colour is what showWrongDigits puts back after marking, so the cells are expected to
// be white beforehand.
const eng::Color CELL_RIGHT{0.4f, 0.85f, 0.45f, 1};
const eng::Color CELL_WRONG{0.95f, 0.3f, 0.3f, 1};
const eng::Color CELL_PLAIN{1, 1, 1, 1};

}  // namespace

// toAsk is compared with the zero-based asked, so it is the index of the last city: 3 means four
// cities. It must not exceed 3, because the coordinate arrays hold four entries.
void FindCityCoordonates::describe(eng::Describe<FindCityCoordonates>& d) {
    d.field("lifeHUD", &FindCityCoordonates::lifeHUD)
        .field("goodFX", &FindCityCoordonates::goodFX)
        .field("badFX", &FindCityCoordonates::badFX)
        .field("clickFX", &FindCityCoordonates::clickFX)
        .field("clickEffectTemplate", &FindCityCoordonates::clickEffectTemplate)
        .field("goodEffectTemplate", &FindCityCoordonates::goodEffectTemplate)
        .field("lineRenderer", &FindCityCoordonates::lineRenderer)
        .field("circleTemplate", &FindCityCoordonates::circleTemplate)
        .field("line", &FindCityCoordonates::line)
        .field("lineDot", &FindCityCoordonates::lineDot)
        .field("lineNumbersParent", &FindCityCoordonates::lineNumbersParent)
        .field("lineNumbers", &FindCityCoordonates::lineNumbers)
        .field("rightSideNumbers", &FindCityCoordonates::rightSideNumbers)
        .field("copyNumbersParent", &FindCityCoordonates::copyNumbersParent)
        .field("copyNumbers", &FindCityCoordonates::copyNumbers)
        .field("answerCells", &FindCityCoordonates::answerCells)
        .field("unitati", &FindCityCoordonates::unitati)
        .field("zeci", &FindCityCoordonates::zeci)
        .field("sute", &FindCityCoordonates::sute)
        .field("reloadBtn", &FindCityCoordonates::reloadBtn)
        .field("xLineMin", &FindCityCoordonates::xLineMin)
        .field("xLineMax", &FindCityCoordonates::xLineMax)
        .field("yCircleMin", &FindCityCoordonates::yCircleMin)
        .field("yCircleMax", &FindCityCoordonates::yCircleMax)
        .field("lineMiddlePoint", &FindCityCoordonates::lineMiddlePoint)
        .field("circleMiddlePoint", &FindCityCoordonates::circleMiddlePoint)
        .field("quarterMargin", &FindCityCoordonates::quarterMargin)
        .field("timeCalcSpeed", &FindCityCoordonates::timeCalcSpeed)
        .field("toAsk", &FindCityCoordonates::toAsk);
}

void FindCityCoordonates::start() {
    resetSounds();
    goodFXClip = addSfx(goodFX);
    badFXClip = addSfx(badFX);
    clickFXClip = addSfx(clickFX);
    judgeSounds(goodFXClip, badFXClip);
    progress(0, toAsk);

    onTap(unitati, [this](int i) { pressDigit(UNITS, i); });
    onTap(zeci, [this](int i) { pressDigit(TENS, i); });
    onTap(sute, [this](int i) { pressDigit(HUNDREDS, i); });
    if (reloadBtn)
        onTap(*reloadBtn, [this] {
            // The click sounds even while input is shut, but the entry is left alone then.
            // Clearing costs no heart, as the number is judged only once the third row is used.
            play(clickFXClip);
            if (!canClick) return;
            clearNumber();
            freeRows();
        });

    placeCities();
    if (lineRenderer) {
        // The first city is repeated as the fifth point to close the route. Its object is switched
        // on after the last right answer.
        lineRenderer->setPositions({{lineXCoords[0], circleYCoords[0], 0},
                                    {lineXCoords[1], circleYCoords[1], 0},
                                    {lineXCoords[2], circleYCoords[2], 0},
                                    {lineXCoords[3], circleYCoords[3], 0},
                                    {lineXCoords[0], circleYCoords[0], 0}});
    }
    show(lineNumbersParent, false);
    show(copyNumbersParent, false);
    // Built again here because timeCalcSpeed may have been set through its described field, which
    // the member's initial value does not follow.
    timeCalc = TavroUtils::Visual::TimeCalculator(1, timeCalcSpeed);
    askCity();
}

// With the default limits the left cities get x from -8 to -4 and the right ones from -1 to 3,
// while y runs from -4 to -1.5 or from 1.5 to 4. Cities 0 to 3 go high left, low left, low right,
// high right, so the closed route joins neighbouring quarters and its sides do not cross.
void FindCityCoordonates::placeCities() {
    eng::Random& random = eng::random();
    const float leftMax = lineMiddlePoint - quarterMargin,
                rightMin = lineMiddlePoint + quarterMargin;
    const float lowMax = circleMiddlePoint - quarterMargin,
                highMin = circleMiddlePoint + quarterMargin;
    lineXCoords = {random.range(xLineMin, leftMax), random.range(xLineMin, leftMax),
                   random.range(rightMin, xLineMax), random.range(rightMin, xLineMax)};
    circleYCoords = {random.range(highMin, yCircleMax), random.range(yCircleMin, lowMax),
                     random.range(yCircleMin, lowMax), random.range(highMin, yCircleMax)};
}

void FindCityCoordonates::askCity() {
    const std::int32_t before = asked++;
    // Cities 0 and 2 get numbers from 100 to 499, cities 1 and 3 from 500 to 999.
    const bool low = before == -1 || before == 1;
    eng::Random& random = eng::random();
    // Redraws while the tens or units digit is 0, since no button stands for 0: 405 and 350 are
    // refused, 437 is kept. The hundreds digit cannot be 0 in either range.
    do {
        currentCoord = low ? random.range(100, 499) : random.range(500, 999);
    } while (currentCoord / 10 % 10 == 0 || currentCoord % 10 == 0);
    // Peels digits off from the units up: 437 gives 7, 3 and 4 for places 0, 1 and 2.
    for (int place = 0, rest = currentCoord; place < 3; ++place, rest /= 10)
        for (const Digits* shown : {&lineNumbers, &copyNumbers})
            if (const DigitDisplay& digit = (*shown)[static_cast<std::size_t>(place)])
                digit->setCurrentChildIndex(rest % 10);
    startTask(slideToCity());
}

eng::Task FindCityCoordonates::slideToCity() {
    if (!line || !lineDot) co_return;
    const auto city = static_cast<std::size_t>(asked);
    const float x = lineXCoords[city], y = circleYCoords[city];
    // The line slides sideways only, wherever the map puts it.
    const eng::Vec3 from = line->transform().position();
    const float t = timeCalc.calcTime(from, {x, from.y, 0});
    eng::tween::moveX(*line, x, 2 * t).setEase(eng::Ease::Linear);
    // Waits exactly as long as the line's tween runs, so the dot sets off once the line stands at
    // the city's x.
    co_await eng::wait(2 * t);
    // Checked again because the dot may have gone during the wait.
    if (!lineDot) co_return;
    const float dotY = lineDot->transform().position().y;
    eng::tween::moveY(*lineDot, y, timeCalc.calcTime({0, dotY, 0}, {0, y, 0}))
        .setEase(eng::Ease::Linear)
        .onComplete([this] {
            // The number is shown and input opened only when the dot arrives; the rows used up by
            // the previous city are freed here as well.
            show(lineNumbersParent, true);
            show(copyNumbersParent, true);
            canClick = true;
            freeRows();
        });
}

// Returns a reference so that pressDigit can both test the flag and clear it through the same
// call.
bool& FindCityCoordonates::rowFree(Row row) {
    switch (row) {
        case UNITS:
            return canClickUnitati;
        case TENS:
            return canClickZeci;
        default:
            return canClickSute;
    }
}

void FindCityCoordonates::pressDigit(Row row, int index) {
    play(clickFXClip);  // also when the row is taken or the dot still travels
    if (!canClick || !rowFree(row)) return;
    rowFree(row) = false;
    // The tap counts as useful when this digit alone is right, whatever the other rows hold.
    if (index + 1 == rightDigit(row)) usefulTap();
    const Objects& buttons = row == UNITS ? unitati : row == TENS ? zeci : sute;
    if (clickEffectTemplate && buttons[static_cast<std::size_t>(index)])
        engine().instantiate(clickEffectTemplate,
                             buttons[static_cast<std::size_t>(index)]->transform().position());
    if (rightSideNumbers[row]) rightSideNumbers[row]->setCurrentChildIndex(index + 1);
    // Shows the lower places too, so the entry reads as a whole number. After clearNumber these
    // hold 0: tapping hundreds 4 first shows 400, and units 7 then makes it 407. The row flags,
    // not the shown zeros, tell which digits were entered.
    for (int place = 0; place <= row; ++place)
        if (rightSideNumbers[static_cast<std::size_t>(place)])
            rightSideNumbers[static_cast<std::size_t>(place)]->object().setActive(true);
    checkNumber();
}

eng::Object* FindCityCoordonates::enteredDigit(int place) const {
    const DigitDisplay& entered = rightSideNumbers[static_cast<std::size_t>(place)];
    return entered ? &entered->object() : nullptr;
}

// Drops the places below the wanted one: for 437 and place 1, 43 is left and its last digit 3 is
// compared. A missing display gives null as well, though checkNumber counts it as a mismatch.
eng::Object* FindCityCoordonates::wrongDigit(int place) const {
    int rest = currentCoord;
    for (int p = 0; p < place; ++p) rest /= 10;
    const DigitDisplay& entered = rightSideNumbers[static_cast<std::size_t>(place)];
    const bool right = entered && static_cast<int>(entered->CurrentChildIndex()) == rest % 10;
    return right ? nullptr : enteredDigit(place);
}

// Called after every digit, but returns until all three rows are used. The first mismatch settles
// the attempt as wrong and leaves the function; getting through the loop means all three digits
// match.
void FindCityCoordonates::checkNumber() {
    if (canClickUnitati || canClickZeci || canClickSute) return;
    for (int place = 0, rest = currentCoord; place < 3; ++place, rest /= 10) {
        const DigitDisplay& entered = rightSideNumbers[static_cast<std::size_t>(place)];
        if (entered && static_cast<int>(entered->CurrentChildIndex()) == rest % 10) continue;
        eng::log::info("BAD MATCH");
        // The wrong digits shake; their cells say which were wrong.
        showWrong({wrongDigit(0), wrongDigit(1), wrongDigit(2)});
        canClick = false;
        // Without a lifeHUD no heart is counted and a wrong number just leads to another try.
        if (lifeHUD && lifeHUD->decreaseLifes() == 0) {
            eng::log::info("END GAME BAD");
            die(0);
            clearNumber();
            return;
        }
        startTask(showWrongDigits());
        return;
    }

    canClick = false;
    eng::log::info("GOOD MATCH");
    // The cells flash with the digits: green hardly shows on the dark digits themselves.
    auto cell = [this](int place) -> eng::Object* {
        const auto& c = answerCells[static_cast<std::size_t>(place)];
        return c ? &c->object() : nullptr;
    };
    showRight({enteredDigit(0), enteredDigit(1), enteredDigit(2), cell(0), cell(1), cell(2)});
    progress(asked, toAsk);
    // The dot still stands on the city here, so its position places the mark; the next askCity
    // moves it away.
    if (circleTemplate && lineDot)
        engine().instantiate(circleTemplate, lineDot->transform().position());
    eng::Vec3 effectAt{-2.8f, 0, 0};
    // Between cities the effect plays at the tens digit, the middle of the shown number. After the
    // last city, or with no such digit, the fixed point is used.
    if (asked < toAsk) {
        if (lineNumbers[TENS]) effectAt = lineNumbers[TENS]->transform().position();
    } else {
        show(line, false);
        if (lineRenderer) lineRenderer->object().setActive(true);
    }
    if (!goodEffectTemplate) {
        onEffectDone();
        return;
    }
    eng::Object& effect = engine().instantiate(goodEffectTemplate, effectAt);
    if (auto* done = effect.getComponent<TavroUtils::Events::ParticleSystemEvent>()) {
        done->ParticleSystemDone.add(
            *this, [this](TavroUtils::Events::ParticleSystemEvent&) { onEffectDone(); });
    } else {
        // An effect that cannot report its end must not hold up the game, so the next step is
        // taken at once.
        onEffectDone();
    }
}

// checkNumber shuts input before starting this, so the entry cannot change while it is marked. If
// 437 was asked and 431 entered, the units cell turns red and the other two green. The same number
// is then asked again, as currentCoord is not redrawn.
eng::Task FindCityCoordonates::showWrongDigits() {
    for (int place = 0, rest = currentCoord; place < 3; ++place, rest /= 10) {
        const DigitDisplay& entered = rightSideNumbers[static_cast<std::size_t>(place)];
        const bool right = entered && static_cast<int>(entered->CurrentChildIndex()) == rest % 10;
        if (const auto& cell = answerCells[static_cast<std::size_t>(place)])
            cell->setColor(right ? CELL_RIGHT : CELL_WRONG);
    }
    co_await eng::wait(WRONG_SHOWN_SECONDS);
    for (const auto& cell : answerCells)
        if (cell) cell->setColor(CELL_PLAIN);
    clearNumber();
    freeRows();
    canClick = true;
}

void FindCityCoordonates::onEffectDone() {
    if (asked < toAsk) {
        // The old entry and number are hidden before askCity writes the new digits, so the new
        // number stays unseen while the line and dot travel.
        clearNumber();
        show(lineNumbersParent, false);
        show(copyNumbersParent, false);
        askCity();
        return;
    }
    eng::log::info("END GAME GOOD");
    die(1);
}

// Resets the displays but not the row flags; callers that reopen the attempt also call freeRows.
// The reset to 0 matters because pressDigit may show a place before its own digit is entered.
void FindCityCoordonates::clearNumber() {
    for (const DigitDisplay& digit : rightSideNumbers) {
        if (!digit) continue;
        digit->object().setActive(false);
        digit->setCurrentChildIndex(0);
    }
}

void FindCityCoordonates::freeRows() {
    canClickUnitati = canClickZeci = canClickSute = true;
}

}  // namespace Games::cap5game1

ENG_COMPONENT(Games::cap5game1::FindCityCoordonates);
