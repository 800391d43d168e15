/*
 * Runs the star game from two kinds of event: presses on the buttons and the rocket's triggers. A
 * press clicks and is checked against nextButton(), the same choice that gives the hint; a trigger
 * on a listed star counts a catch. A star's active flag is the shared record of what is left, read
 * by both the hint and the catch.
 */
#include "games/StarCatcher/StarCatcher.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "src/events/MouseEventSystem.h"

namespace Games::cap6game8 {

using TavroUtils::Events::MouseEventSystem;
using TavroUtils::Events::MouseEventType;

void StarCatcher::describe(eng::Describe<StarCatcher>& d) {
    d.field("rocket", &StarCatcher::rocket)
        .field("stars", &StarCatcher::stars)
        .field("buttons", &StarCatcher::buttons)
        .field("catchEffect", &StarCatcher::catchEffect)
        .field("goodFX", &StarCatcher::goodFX)
        .field("clickFX", &StarCatcher::clickFX)
        .field("winFX", &StarCatcher::winFX);
}

void StarCatcher::start() {
    resetSounds();
    good = addSfx(goodFX);
    click = addSfx(clickFX);
    fanfare = addSfx(winFX);
    judgeSounds(good, nullptr);
    progress(0, static_cast<int>(stars.size()));
    // A press answers at once, before the release that a click waits for.
    for (const eng::Ref<eng::Object>& button : buttons)
        if (button)
            button->getOrAddComponent<MouseEventSystem>().MouseEvent.add(
                *this, [this](eng::Object& pressed, MouseEventType type) {
                    if (type != MouseEventType::DOWN || gameIsDead) return;
                    play(click);
                    float held = 0;
                    // The press counts as useful if it is the button the hint would give now. The
                    // other buttons still click.
                    if (&pressed == nextButton(held)) usefulTap();
                });
    if (rocket) rocket->RocketCharTriggered.add(this, &StarCatcher::onTriggered);
}

void StarCatcher::onTriggered(TavroUtils::Characters::RocketChar&, eng::Collider2D& other) {
    eng::Object& star = other.object();
    // Lets through a star from the list that is still showing; other colliders and stars already
    // caught are ignored.
    if (gameIsDead || !star.activeSelf() ||
        std::find(stars.begin(), stars.end(), eng::Ref<eng::Object>(&star)) == stars.end())
        return;
    // Switched off before the count, so that a second trigger on the same star cannot raise caught
    // again and bring the win early.
    star.setActive(false);
    if (catchEffect) eng::instantiate(catchEffect, star.transform().position());
    ++caught;
    usefulTap();
    showRight(rocket ? &rocket->object() : nullptr);
    progress(caught, static_cast<int>(stars.size()));
    eng::log::info("Star caught");
    // With five stars the fifth catch starts the win, and with none left to catch it cannot start
    // twice.
    if (caught == static_cast<int>(stars.size())) startTask(winSoon());
}

eng::Task StarCatcher::winSoon() {
    // The rocket is held still before the wait, while the fanfare plays and the win is still to
    // come.
    if (rocket) rocket->canMove = false;
    play(fanfare);
    co_await eng::wait(WIN_DELAY);
    eng::log::info("END GAME GOOD");
    win();
}

}  // namespace Games::cap6game8

ENG_COMPONENT(Games::cap6game8::StarCatcher);
