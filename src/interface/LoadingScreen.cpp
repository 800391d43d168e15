/*
 * Covers a scene change with fading sprites and blocks input meanwhile. startFadeIn takes the
 * block and raises FadeDone with 1 when the background's fade ends. startFadeOut is then given the
 * load, waits for it, fades out, releases the block, raises FadeDone with 0 and destroys the
 * object.
 */
#include "src/interface/LoadingScreen.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"

namespace TavroUtils::Interface {

namespace {
constexpr eng::Color white(float alpha) {
    return {1, 1, 1, alpha};
}
}  // namespace

eng::SpriteRenderer* LoadingScreen::animSprite() const {
    return animObject ? animObject->getComponent<eng::SpriteRenderer>() : nullptr;
}

// Sprites start transparent, so nothing shows before startFadeIn, and the object has to outlive
// the scene change it covers.
void LoadingScreen::awake() {
    auto clear = [](eng::SpriteRenderer* r) {
        if (r) r->setColor(white(0));
    };
    clear(bg.get());
    for (auto& c : characters) clear(c.get());
    clear(animSprite());
    eng::keepAcrossScenes(object());
}

void LoadingScreen::lateUpdate() {
    if (const eng::Camera* camera = eng::Camera::main()) {
        const eng::Vec3 c = camera->transform().position();
        transform().setPosition({c.x, c.y, 0});
    }
}

void LoadingScreen::fade(eng::SpriteRenderer* renderer, float alpha, std::function<void()> done) {
    // A missing renderer still runs done at once, so a screen without a background raises FadeDone
    // all the same.
    if (!renderer) {
        if (done) done();
        return;
    }
    // The tween's callbacks hold a Ref and test it each time, as the renderer may be gone before
    // the tween ends.
    eng::Ref<eng::SpriteRenderer> target(renderer);
    auto tween = eng::tween::to(
                     &object(), [target] { return target ? target->color() : white(0); },
                     [target](eng::Color c) {
                         if (target) target->setColor(c);
                     },
                     white(alpha), duration)
                     .setEase(eng::Ease::Linear);
    if (done) tween.onComplete(std::move(done));
}

void LoadingScreen::startFadeIn() {
    // Keys too: a key pressed during the load would reach the scene being left or the one
    // coming in (a second Escape on the way to the menu would quit the book).
    inputBlock =
        eng::Input::of(engine()).block("loading screen", eng::Input::Holding::PointerAndKeys);
    for (auto& c : characters) fade(c.get(), 1);
    fade(bg.get(), 1, [this] { fadedIn(); });
    fade(animSprite(), 1);
}

void LoadingScreen::fadedIn() {
    FadeDone.raise(*this, 1);
}

void LoadingScreen::startFadeOut(eng::AsyncOperation load) {
    currentOp = std::move(load);
    startTask(checkLoad());
}

// Looks at the load every 0.2 s, so the fade-out can start about that much after the load ends.
eng::Task LoadingScreen::checkLoad() {
    while (!currentOp->isDone()) co_await eng::wait(0.2f);
    fade(animSprite(), 0);
    for (auto& c : characters) fade(c.get(), 0);
    fade(bg.get(), 0, [this] { fadedOut(); });
}

void LoadingScreen::fadedOut() {
    // Only this screen's own block: a dialog the new scene opened meanwhile holds its own.
    inputBlock.release();
    eng::log::info("Re-enabled mouse");
    FadeDone.raise(*this, 0);
    eng::log::info("Sent Fade Done 0");
    // Destroyed only after FadeDone, whose listeners are handed a reference to this screen.
    eng::destroy(object());
    eng::log::info("Destroyed loading screen");
}

}  // namespace TavroUtils::Interface

ENG_COMPONENT(TavroUtils::Interface::LoadingScreen);
