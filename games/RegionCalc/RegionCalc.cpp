/*
 * Runs a two-stage game on a map: first solve the operation on each region, then tap the three
 * regions with the largest results in falling order. The start method makes the operations, places
 * the three largest side by side and wires the taps. In the first stage mapClicked chooses a
 * region and choiceClicked judges the result picked for it; stageStep then closes the question
 * and, after the last region, opens the second stage, where highestClicked takes over. canClick is
 * the lock they share, and regionCalcs runs parallel to allMaps, so a region's index finds its
 * operation.
 */
#include "games/RegionCalc/RegionCalc.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/tween.h"
#include "games/RegionCalc/MapMouseEvent.h"
#include "src/common/ArrayUtils.h"
#include "src/events/MouseEventType.h"

namespace Games::cap3game3 {

using TavroUtils::Events::MouseEventType;

void RegionCalc::describe(eng::Describe<RegionCalc>& d) {
    d.field("clickFX", &RegionCalc::clickFX)
        .field("goodFX", &RegionCalc::goodFX)
        .field("badFX", &RegionCalc::badFX)
        .field("BigAnswerTemplate", &RegionCalc::BigAnswerTemplate)
        .field("allMaps", &RegionCalc::allMaps)
        .field("smallMaps", &RegionCalc::smallMaps)
        .field("currentCalc", &RegionCalc::currentCalc)
        .field("answerChoices", &RegionCalc::answerChoices)
        .field("canClick", &RegionCalc::canClick)
        .field("lifes", &RegionCalc::lifes)
        .field("firstStageHint", &RegionCalc::firstStageHint)
        .field("secondStageHint", &RegionCalc::secondStageHint);
}

// Tries random pairs until one passes every test. For example 345+23=368 can stay, while 120-45=75
// is thrown back for being under 100. The accepted text goes into generatedCalcs, which is what
// later calls compare against.
Calculation RegionCalc::getCalc() {
    for (;;) {
        const float r = eng::random().value();
        const int a = draw(nr1Random);
        const int b = draw(nr2Random);
        const bool addition = r < 0.5f;
        const Calculation calc(a, b, addition ? a + b : a - b, addition);
        if (calc.nr3 < 100 || calc.nr3 > 1000) continue;
        if (CalculationDiplay::HasTrecerePesteOrdin(calc)) continue;
        const std::string text = calc.ToString();
        if (std::find(generatedCalcs.begin(), generatedCalcs.end(), text) != generatedCalcs.end())
            continue;
        // Two regions with one result would make the order of the largest ambiguous.
        const std::string result = "=" + std::to_string(calc.nr3);
        // The equals sign belongs to the search text so that the whole result is compared, not
        // just its last digits.
        if (std::any_of(generatedCalcs.begin(), generatedCalcs.end(),
                        [&](const std::string& made) { return made.ends_with(result); }))
            continue;
        generatedCalcs.push_back(text);
        return calc;
    }
}

std::vector<int> RegionCalc::choicesFor(int r) {
    std::vector<int> choices;
    choicesFor(r, choices);
    return choices;
}

// The right result comes first in each case, so the caller has to shuffle. Usually its neighbours
// join it: 368 gives 368, 367, 369 and 370. For 999 the wrong ones all lie below, since the usual
// pattern would offer 1000 and 1001.
void RegionCalc::choicesFor(int r, std::vector<int>& out) {
    if (r == 999) {
        out.assign({999, 996, 998, 997});
    } else if (r == 10) {
        out.assign({10, 13, 11, 12});
    } else {
        out.assign({r, r - 1, r + 1, r + 2});
    }
}

void RegionCalc::start() {
    resetSounds();
    clickClip = addSfx(clickFX);
    goodClip = addSfx(goodFX);
    badClip = addSfx(badFX);
    judgeSounds(goodClip, badClip);
    progress(0, static_cast<int>(allMaps.size()));

    const int count = static_cast<int>(allMaps.size());
    std::vector<Calculation> calcs;
    for (int i = 0; i < count; ++i) calcs.push_back(getCalc());
    // Largest first, so that entries 0 to 2 are the three results sought in the second stage.
    std::stable_sort(calcs.begin(), calcs.end(),
                     [](const Calculation& x, const Calculation& y) { return x.nr3 > y.nr3; });

    // The last possible start is count - 3, which leaves room for three regions: with ten regions
    // the start lies from 0 to 7. With fewer than three regions it is 0.
    TavroUtils::GameUtil::Randomizer startRandom(0, std::max(count - 3, 0), false);
    highestMapStartIndex = currentHighestMapIndex = startRandom.getRandom(false);

    regionCalcs.assign(calcs.size(), Calculation{});
    // The three regions from the start index take the largest results in order, the others take
    // the rest. With six regions and start 2, regions 2, 3 and 4 get entries 0, 1 and 2, and
    // regions 0, 1 and 5 get entries 3, 4 and 5. highestClicked depends on this order.
    std::size_t next = 3;
    for (int i = 0; i < count; ++i) {
        const int fromStart = i - highestMapStartIndex;
        const bool highest = fromStart >= 0 && fromStart < 3;
        regionCalcs[static_cast<std::size_t>(i)] =
            calcs[highest ? static_cast<std::size_t>(fromStart) : next++];
    }

    for (int i = 0; i < count; ++i) {
        MathMap* map = allMaps[static_cast<std::size_t>(i)].get();
        if (!map) continue;
        if (map->calc)
            map->calc->setCalculation(regionCalcs[static_cast<std::size_t>(i)].ToString(false));
        map->object().addComponent<MapMouseEvent>().MouseEvent.add(
            *this, [this](MathMap& target, MouseEventType type) {
                if (type == MouseEventType::CLICK) mapClicked(target);
            });
    }
    // An empty slot is passed on as null instead of being left out, so the index handed to
    // choiceClicked still fits answerChoices.
    std::vector<eng::Ref<eng::Object>> choices;
    for (const eng::Ref<NumberDisplay>& choice : answerChoices)
        choices.emplace_back(choice ? &choice->object() : nullptr);
    onTap(choices, [this](int i) { choiceClicked(i); });
}

// Finds the region by address, giving -1 for one that is not in allMaps.
int RegionCalc::indexOf(const MathMap& map) const {
    for (std::size_t i = 0; i < allMaps.size(); ++i)
        if (allMaps[i].get() == &map) return static_cast<int>(i);
    return -1;
}

void RegionCalc::paintAll(eng::Color color) {
    for (const eng::Ref<MathMap>& map : allMaps)
        if (map && map->sRenderer) map->sRenderer->setColor(color);
}

// Opens the question for a region. Another unsolved region may be tapped while one is waiting, and
// the question then simply changes to it.
void RegionCalc::mapClicked(MathMap& map) {
    // Once every map is solved, the search for the largest results answers the taps.
    if (solvedMaps == static_cast<int>(allMaps.size())) return;
    // An active calc marks a region as unsolved, because choiceClicked switches it off on the
    // right answer.
    if (!canClick || !map.calc || !map.calc->object().activeSelf() ||
        currentSelected.get() == &map) {
        play(clickClip);  // solved, already chosen, or during a flight
        return;
    }
    const int index = indexOf(map);
    if (index < 0) return;
    // Clears the mark of the region chosen before, so that only one looks chosen.
    paintAll(eng::Color::white());
    play(clickClip);
    usefulTap();
    if (firstStageHint) firstStageHint->setActive(false);
    if (map.sRenderer) map.sRenderer->setColor(CHOSEN);
    if (smallMaps) {
        smallMaps->object().setActive(true);
        smallMaps->setCurrentChildIndex(index);
    }
    const Calculation& calc = regionCalcs[static_cast<std::size_t>(index)];
    if (currentCalc) {
        currentCalc->object().setActive(true);
        currentCalc->setCalculation(calc.ToString());
        // The right answer to an earlier region uncovered the result, so it has to be covered
        // again for each question.
        currentCalc->setHideResult(true);
    }
    std::vector<int>& choices = choices_;
    choicesFor(calc.nr3, choices);
    TavroUtils::Common::ArrayUtils::randomizeList(choices);
    for (std::size_t i = 0; i < answerChoices.size() && i < choices.size(); ++i) {
        if (!answerChoices[i]) continue;
        // Choices hidden by a wrong pick or by the end of the last question come back here.
        answerChoices[i]->object().setActive(true);
        answerChoices[i]->setNumber(choices[i]);
    }
    currentSelected = &map;
    eng::log::info(std::to_string(calc.nr3));
}

// Judges a picked result against the chosen region. A right one locks the taps until stageStep has
// tidied up; a wrong one costs a heart and disappears from the choices.
void RegionCalc::choiceClicked(int index) {
    NumberDisplay* choice = answerChoices[static_cast<std::size_t>(index)].get();
    MathMap* map = currentSelected.get();
    if (!choice) return;
    if (!canClick || !map) {
        play(clickClip);
        return;
    }
    // mapClicked sets currentSelected only for a region it has found in allMaps, so the index is
    // valid here.
    const Calculation& calc = regionCalcs[static_cast<std::size_t>(indexOf(*map))];
    if (choice->number() == calc.nr3) {
        paintAll(eng::Color::white());
        if (map->calc) map->calc->object().setActive(false);
        eng::log::info("Good click");
        usefulTap();
        showRight(&map->object());
        if (currentCalc) currentCalc->setHideResult(false);
        if (BigAnswerTemplate) {
            eng::Object& answer =
                eng::instantiate(BigAnswerTemplate, choice->object().transform().position());
            if (auto* shown = answer.getComponent<NumberDisplay>()) shown->setNumber(calc.nr3);
            if (eng::Object* target = map->flyTarget.get()) {
                // One second of flight and then 0.3 seconds of scaling make up the 1.3 seconds
                // that stageStep waits before it clears the question.
                eng::tween::move(answer, target->transform().position(), 1)
                    .setEase(eng::Ease::Linear);
                eng::tween::scale(answer, target->transform().lossyScale(), 0.3f)
                    .setDelay(1)
                    .setEase(eng::Ease::Linear);
            }
        }
        choice->object().setActive(false);
        canClick = false;
        startTask(stageStep());
        return;
    }
    // The asked region shakes: its number is not that one.
    if (lifes && lifes->decreaseLifes() > 0) {
        choice->object().setActive(false);
        eng::log::info("Bad click");
        showWrong(&map->object());
        return;
    }
    // Reached when no heart is left, and also when no lifes display is set, in which case the
    // first wrong answer ends the game.
    canClick = false;
    die(0);
}

// Closes a solved question. solvedMaps has to be raised before canClick returns, because
// mapClicked uses the count to tell which stage it is in.
eng::Task RegionCalc::stageStep() {
    co_await eng::wait(1.3f);
    if (smallMaps) smallMaps->object().setActive(false);
    if (currentCalc) currentCalc->object().setActive(false);
    for (const eng::Ref<NumberDisplay>& choice : answerChoices)
        if (choice) choice->object().setActive(false);
    ++solvedMaps;
    // The last region is reported against the first stage's total before the count starts again
    // from 0 for the second.
    progress(solvedMaps, static_cast<int>(allMaps.size()));
    if (solvedMaps == static_cast<int>(allMaps.size())) {
        // The search for the largest: its three finds are counted now.
        progress(0, LARGEST);
        if (secondStageHint) secondStageHint->setActive(true);
        newPhase(1);
        // The listeners of the first stage stay attached; mapClicked returns at once when all
        // regions are solved, so only the ones added here act on a tap.
        for (const eng::Ref<MathMap>& map : allMaps)
            if (map)
                map->object().addComponent<MapMouseEvent>().MouseEvent.add(
                    *this, [this](MathMap& target, MouseEventType type) {
                        if (type == MouseEventType::CLICK) highestClicked(target);
                    });
    }
    canClick = true;
}

// The sought region is simply the one at currentHighestMapIndex, since start laid the largest
// results out in falling order. With start 2 the right taps are 2, 3 and 4, and a tap on 3 while 2
// is sought counts as wrong.
void RegionCalc::highestClicked(MathMap& map) {
    // Found already: the found ones are the largest from the start index on (their colour
    // says so too, but a flash may be passing over it).
    const int i = indexOf(map);
    if (!canClick || !map.sRenderer || (i >= highestMapStartIndex && i < currentHighestMapIndex)) {
        play(clickClip);
        return;
    }
    if (std::find(triedRegions.begin(), triedRegions.end(), &map) != triedRegions.end()) {
        click();  // already paid for, for this region sought
        return;
    }
    if (i == currentHighestMapIndex) {
        eng::log::info("Good click!");
        usefulTap();
        map.sRenderer->setColor(FOUND);
        ++currentHighestMapIndex;
        // A region wrong for the one sought may be the next one.
        triedRegions.clear();
        showRight(&map.object());
        progress(currentHighestMapIndex - highestMapStartIndex, LARGEST);
        // With start 2 the index reaches 5 after the third find, and the game is won.
        if (currentHighestMapIndex >= highestMapStartIndex + LARGEST) {
            canClick = false;
            eng::log::info("end game good!");
            winAfter(TavroUtils::Interface::PieceJudgement::SECONDS);
        }
        return;
    }
    // Noted before the heart is taken, so a second tap on the region is free until the next find
    // empties the list.
    triedRegions.push_back(&map);
    if (lifes && lifes->decreaseLifes() > 0) {
        showWrong(&map.object());
        eng::log::info("Bad click!");
        return;
    }
    canClick = false;
    die(0);
}

}  // namespace Games::cap3game3

ENG_COMPONENT(Games::cap3game3::RegionCalc);
