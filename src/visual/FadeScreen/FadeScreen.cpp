/*
 * Fades a stretched one-pixel sprite by tweening its renderer's colour between transparent and
 * black. The public fades refuse to start during a transition, make the cover if needed, set the
 * starting colour and hand over to fadeTo, whose completion settles the final state. The state is
 * thus both what listeners hear and the lock against overlapping fades.
 */
#include "src/visual/FadeScreen/FadeScreen.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"

namespace TavroUtils::Visual::FadeScreen {

namespace {
constexpr eng::Color black{0, 0, 0, 1};
}

FadeScreen& FadeScreen::CreateFadeScreen(FadeState initialState, std::string layerName) {
    auto& screen = eng::engine().createObject("FadeScreen").addComponent<FadeScreen>();
    screen.layerName = std::move(layerName);
    screen.currentState = initialState;
    return screen;
}

void FadeScreen::makeCover() {
    // Both start and the fades call this, so a fade may come before start; layerName is read only
    // the first time.
    if (sRenderer) return;
    eng::SurfacePtr one = eng::makeSurface(1, 1);
    SDL_FillRect(one.get(), nullptr, SDL_MapRGBA(one->format, 0, 0, 0, 255));
    // The renderer gets a bare pointer, so pixel_ must own the sprite for as long as it is drawn.
    pixel_ = eng::Sprite::fromPixels(std::move(one));
    sRenderer = &object().addComponent<eng::SpriteRenderer>();
    sRenderer->setSprite(pixel_.get());
    sRenderer->setSortingLayerName(layerName);
    // A one-pixel sprite is a hundredth of a unit: this spans any view.
    transform().setLocalScale({2000, 2000, 1});
}

void FadeScreen::start() {
    makeCover();
    // IN_TRANSITION matches neither branch, so a fade begun before start keeps its colour.
    if (currentState == FadeState::INVISIBLE) {
        sRenderer->setColor(transparent);
        object().setActive(false);
    } else if (currentState == FadeState::VISIBLE) {
        sRenderer->setColor(black);
        object().setActive(true);
    }
}

bool FadeScreen::refuseWhileFading() {
    if (currentState != FadeState::IN_TRANSITION) return false;
    eng::log::warning("Cannot start new fade operation because one is already in progress!");
    return true;
}

void FadeScreen::setState(FadeState state) {
    // Stored before raising, so a listener that hears a final state can start the next fade at
    // once.
    currentState = state;
    FadeEvent.raise(*this, state);
}

void FadeScreen::fadeTo(eng::Color end, float speed, FadeState after) {
    setState(FadeState::IN_TRANSITION);
    eng::SpriteRenderer* r = sRenderer;
    eng::tween::to(
        &object(), [r] { return r->color(); }, [r](eng::Color c) { r->setColor(c); }, end, speed)
        .setEase(eng::Ease::Linear)
        .onComplete([this, after] {
            // Hidden before the state is announced: the other way round would switch off a fade
            // that a listener starts from the event.
            if (after == FadeState::INVISIBLE) object().setActive(false);
            setState(after);
        });
}

void FadeScreen::FadeIn(float speed) {
    if (refuseWhileFading()) return;
    makeCover();
    object().setActive(true);
    sRenderer->setColor(transparent);
    fadeTo(black, speed, FadeState::VISIBLE);
}

void FadeScreen::FadeOut(float speed) {
    if (refuseWhileFading()) return;
    makeCover();
    object().setActive(true);
    sRenderer->setColor(black);
    fadeTo(transparent, speed, FadeState::INVISIBLE);
}

void FadeScreen::FadeInOut(float speed, float delay) {
    if (refuseWhileFading()) return;
    makeCover();
    sRenderer->setColor(transparent);
    object().setActive(true);
    startTask(inOut(speed, delay));
}

eng::Task FadeScreen::inOut(float speed, float delay) {
    FadeIn(speed);
    // With speed 1 and delay 2 the fade out starts after about 3 seconds, 2 of them fully black.
    co_await eng::wait(delay + speed);
    // Gives the fade in the rest of the frame to complete; while it is still in transition,
    // FadeOut would refuse and the screen would stay black.
    co_await eng::endOfFrame();
    FadeOut(speed);
}

}  // namespace TavroUtils::Visual::FadeScreen

ENG_COMPONENT(TavroUtils::Visual::FadeScreen::FadeScreen);
