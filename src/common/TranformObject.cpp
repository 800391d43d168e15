/*
 * Runs the blink as a two-phase countdown in update(). The public duration fields themselves count
 * down, so start() saves their authored values and each flip refills the field that ran out. The
 * countdown stands still while no digit is hidden.
 */
#include "src/common/TranformObject.h"

#include "engine/core/engine.h"

ENG_COMPONENT(TranformObject);

void TranformObject::start() {
    startTimeBetweenDisappears = timeBetweenDisappears;
    startDisappearTime = disappearTime;
    change = true;
}

int TranformObject::blinkingPosition() const {
    for (int p : {Unitati, Zeci, Sute}) {
        const auto i = static_cast<std::size_t>(p);
        if (i < number.size() && number[i] && !number[i]->activeSelf()) return p;
    }
    return -1;
}

void TranformObject::setShown(int position, bool shown) {
    const auto i = static_cast<std::size_t>(position);
    if (i < backWell.size() && backWell[i]) backWell[i]->setActive(shown);
    // From its initial false, the toggle makes `invisible` true while the placeholder is shown, so
    // update() counts the shown time in that branch.
    invisible = !invisible;
    change = false;
}

void TranformObject::update() {
    const int position = blinkingPosition();
    if (position < 0) return;
    // Set by start(), so the first update that finds a hidden digit shows its placeholder at once,
    // without using up any time.
    if (change) {
        setShown(position, true);
        return;
    }
    if (invisible) {
        timeBetweenDisappears -= eng::deltaTime();
        if (timeBetweenDisappears <= 0) {
            timeBetweenDisappears = startTimeBetweenDisappears;
            setShown(position, false);
        }
    } else {
        disappearTime -= eng::deltaTime();
        if (disappearTime <= 0) {
            disappearTime = startDisappearTime;
            setShown(position, true);
        }
    }
}
