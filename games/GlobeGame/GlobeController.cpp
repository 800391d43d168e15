/*
 * Runs one globe's side of the game: it counts its units up over time, draws them as centred
 * digits, and turns taps on its parts, its red look and its target area into calls to the game.
 * The tap listeners are added once in start() and judge little themselves; whether a tap counts is
 * decided by the game through canClick, canPartClick and canSelectColliderClick. The game in turn
 * writes globeNumber directly and must call drawNumber() afterwards, while changeOwner() redraws
 * by itself.
 */
#include "games/GlobeGame/GlobeController.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "games/GlobeGame/GlobeGame.h"
#include "src/events/MouseEventSystem.h"

namespace Games::cap5game2 {

using TavroUtils::Events::MouseEventSystem;
using TavroUtils::Events::MouseEventType;

namespace {

const eng::Color LIT{1.0f, 0.92f, 0.23f, 1.0f};
const eng::Color UNLIT{1.0f, 1.0f, 1.0f, 0.35f};
constexpr float PULSE_SCALE = 1.15f;
constexpr float PULSE_SECONDS = 0.5f;
// The distance between two shown digits, in the digits' own parent.
constexpr float DIGIT_SPACING = 0.42f;

}  // namespace

void GlobeController::describe(eng::Describe<GlobeController>& d) {
    d.field("mainScript", &GlobeController::mainScript)
        .field("globe", &GlobeController::globe)
        .field("numbers", &GlobeController::numbers)
        .field("partsToClick", &GlobeController::partsToClick)
        .field("selectCollider", &GlobeController::selectCollider)
        .field("redEffectObjectTemplate", &GlobeController::redEffectObjectTemplate)
        .field("greenEffectObjectTemplate", &GlobeController::greenEffectObjectTemplate)
        .field("isPlayersGlobe", &GlobeController::isPlayersGlobe)
        .field("numberIncreaseTimer", &GlobeController::numberIncreaseTimer)
        .field("increaseAmount", &GlobeController::increaseAmount)
        .field("globeNumber", &GlobeController::globeNumber);
}

// A name without a readable number after its last "_" gives -1, which globeAt() turns into a null
// globe. std::stoi stops at the first character that is no digit, so "Globe_2b" still gives 2.
int GlobeController::indexInName(const eng::Object& object) {
    const std::string& name = object.name();
    const auto mark = name.rfind('_');
    if (mark == std::string::npos) return -1;
    try {
        return std::stoi(name.substr(mark + 1));
    } catch (const std::exception&) {
        return -1;
    }
}

void GlobeController::start() {
    drawNumber();
    for (std::size_t p = 0; p < partsToClick.size(); ++p) {
        if (!partsToClick[p]) continue;
        // Captured by value, so each listener keeps its own part number, which partClicked() uses
        // to pick the fraction.
        const int part = static_cast<int>(p);
        partsToClick[p]->getOrAddComponent<MouseEventSystem>().MouseEvent.add(
            *this, [this, part](eng::Object&, MouseEventType type) {
                if (type == MouseEventType::CLICK && mainScript)
                    mainScript->partClicked(*this, part);
            });
    }
    // The size check keeps a globe with fewer than two looks from reading past its children.
    if (globe && globe->children.size() > RED && globe->children[RED])
        globe->children[RED]->getOrAddComponent<MouseEventSystem>().MouseEvent.add(
            *this, [this](eng::Object&, MouseEventType type) {
                if (type == MouseEventType::CLICK && mainScript) mainScript->foreignGlobeClicked();
            });
    // Taken before the first pulse, as pulse() starts from this size each time.
    if (globe) lookScale_ = globe->object().transform().localScale();
    if (selectCollider)
        selectCollider->getOrAddComponent<MouseEventSystem>().MouseEvent.add(
            *this, [this](eng::Object& area, MouseEventType type) {
                if (type != MouseEventType::CLICK || !mainScript || !area.parent()) return;
                // The globe is found through the number in the name of the area's parent, so
                // renaming that parent changes which globe is picked.
                if (GlobeController* target = mainScript->globeAt(indexInName(*area.parent())))
                    mainScript->targetClicked(*target);
            });
}

// Both owners' globes grow, until the game has ended. The timer restarts from zero, so time beyond
// numberIncreaseTimer is dropped and a frame adds at most one step.
void GlobeController::update() {
    if (mainScript && mainScript->isEnd) return;
    timePassed += eng::deltaTime();
    if (timePassed < numberIncreaseTimer) return;
    timePassed = 0;
    globeNumber = std::min(globeNumber + increaseAmount, MAX_NUMBER);
    drawNumber();
}

// Digits are peeled off from the units up. For 47 two places are shown, 7 at x 0.21 and 4 at x
// -0.21, and the hundreds digit is switched off. A look without a digit set in numbers draws
// nothing.
void GlobeController::drawNumber() {
    if (!globe) return;
    const std::size_t look = globe->CurrentChildIndex();
    if (look >= numbers.size()) return;
    const auto& digits = numbers[look].elements;  // units, tens, hundreds
    const int shown = globeNumber >= 100 ? 3 : globeNumber >= 10 ? 2 : 1;
    int rest = globeNumber;
    // The division sits in the loop's step so that a missing digit, skipped by continue, still
    // uses up its place.
    for (std::size_t place = 0; place < digits.size(); ++place, rest /= 10) {
        if (!digits[place]) continue;
        eng::Object& digit = digits[place]->object();
        const bool on = static_cast<int>(place) < shown;
        digit.setActive(on);
        if (!on) continue;
        digits[place]->setCurrentChildIndex(static_cast<std::uint32_t>(rest % 10));
        // The shown digits stay centred on the globe.
        eng::Vec3 at = digit.transform().localPosition();
        at.x = DIGIT_SPACING * ((shown - 1) / 2.0f - static_cast<float>(place));
        digit.transform().setLocalPosition(at);
    }
}

// Part 1 lights parts 0 and 1, so the lit parts together show the half that will be sent.
void GlobeController::lightParts(int part) {
    for (std::size_t p = 0; p < partsToClick.size(); ++p) {
        if (!partsToClick[p]) continue;
        if (auto* sprite = partsToClick[p]->getComponent<eng::SpriteRenderer>())
            sprite->setColor(static_cast<int>(p) <= part ? LIT : UNLIT);
    }
}

void GlobeController::showParts(bool shown) {
    for (const eng::Ref<eng::Object>& part : partsToClick)
        if (part) part->setActive(shown);
}

void GlobeController::showTarget(bool shown) {
    if (selectCollider) selectCollider->setActive(shown);
}

// The look is switched before drawing because drawNumber() picks the digits of the current look.
// Units above 999 are cut.
void GlobeController::changeOwner(bool toPlayer, int units) {
    isPlayersGlobe = toPlayer;
    if (globe) globe->setCurrentChildIndex(toPlayer ? GREEN : RED);
    globeNumber = std::min(units, MAX_NUMBER);
    drawNumber();
}

void GlobeController::pulse() {
    if (!globe) return;
    eng::Object& look = globe->object();
    // A pulse cut short by the next starts from the look's own size, so taps never grow it.
    pulse_.kill();
    look.transform().setLocalScale(lookScale_);
    // Two loops of 0.25 seconds: up to 1.15 times the size, then back.
    pulse_ = eng::tween::scale(look, lookScale_ * PULSE_SCALE, PULSE_SECONDS / 2)
                 .setEase(eng::Ease::OutQuad)
                 .setLoops(2, eng::LoopType::Yoyo);
}

}  // namespace Games::cap5game2

ENG_COMPONENT(Games::cap5game2::GlobeController);
