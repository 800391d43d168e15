/*
 * Blinks the background of the rightmost empty digit slot. Each update finds that slot, and
 * countDown runs the timer of the current phase; its expiry switches the background and the phase.
 * start keeps the authored durations for the resets.
 */
#include "games/CalculMatematic/ResultIndex.h"

#include "engine/core/engine.h"

namespace Games::cap3game1 {

void ResultIndex::describe(eng::Describe<ResultIndex>& d) {
    d.field("backWell", &ResultIndex::backWell)
        .field("number", &ResultIndex::number)
        .field("invisible", &ResultIndex::invisible)
        .field("timeBetweenDisappears", &ResultIndex::timeBetweenDisappears)
        .field("disappearTime", &ResultIndex::disappearTime);
}

void ResultIndex::start() {
    startTimeBetweenDisappears = timeBetweenDisappears;
    startDisappearTime = disappearTime;
    change = true;
}

// Expiry is noticed one call late: from 0.4 with frames of 0.25, two calls leave -0.1 and the
// third returns true.
bool ResultIndex::countDown(float& timer, float from) {
    const bool due = timer <= 0;
    if (due) {
        timer = from;
    } else {
        timer -= eng::deltaTime();
    }
    return due;
}

void ResultIndex::update() {
    std::size_t slot = number.size();
    while (slot-- > 0)
        if (number[slot] && !number[slot]->activeSelf()) break;
    // When no slot is empty, the last slot-- wraps to the largest value and is caught here.
    if (slot >= number.size()) return;
    eng::Object* background = backWell[slot].get();

    // invisible is true while the background is shown: it names the phase to come.
    if (invisible) {
        if (countDown(timeBetweenDisappears, startTimeBetweenDisappears)) change = true;
        if (change) {
            if (background) background->setActive(false);
            invisible = false;
        }
    } else {
        if (countDown(disappearTime, startDisappearTime)) change = true;
        if (change) {
            if (background) background->setActive(true);
            invisible = true;
        }
    }
    change = false;
}

}  // namespace Games::cap3game1

ENG_COMPONENT(Games::cap3game1::ResultIndex);
