/*
 * Keeps a deadline that show() and nudge() push forward, and a task that waits for it and then
 * calls the game's restart. show() also starts the voice and the button's pulse. Both ways of
 * ending, cancel() and the deadline, go through hide(), which undoes them.
 */
#include "src/interface/LevelWayOut.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace TavroUtils::Interface {

void LevelWayOut::awake() {
    voice_.load(engine(), VOICE_PATH, "line for a level that cannot be won");
}

void LevelWayOut::start() {
    voice_.prepare();
}

void LevelWayOut::show(eng::Object* replayButton, std::function<void()> restart) {
    // Taken over even while shown, so the latest call decides what restarts; a different button
    // passed then is ignored.
    restart_ = std::move(restart);
    restartAt_ = engine().time().now() + static_cast<double>(restartAfter);
    if (shown_) return;
    shown_ = true;
    eng::log::info("The level can no longer be won: its way out is shown");
    voice_.say();
    if (replayButton) {
        button_ = replayButton;
        // Read before the pulse starts, so that hide() can put the button back from any point of
        // it.
        buttonScale_ = replayButton->transform().localScale();
        pulse_ = eng::tween::scale(*replayButton, buttonScale_ * pulseScale, pulseSeconds)
                     .setEase(eng::Ease::InOutSine)
                     .setLoops(-1, eng::LoopType::Yoyo);
    }
    waiting_ = startTask(restartWhenIdle());
}

void LevelWayOut::nudge() {
    if (shown_) restartAt_ = engine().time().now() + static_cast<double>(restartAfter);
}

void LevelWayOut::cancel() {
    if (!shown_) return;
    stopTask(waiting_);
    hide();
}

// The waiting task is only forgotten here, not stopped, because restartWhenIdle() calls this from
// inside that task.
void LevelWayOut::hide() {
    shown_ = false;
    waiting_ = {};
    pulse_.kill();
    if (button_) button_->transform().setLocalScale(buttonScale_);
    button_.reset();
    voice_.stop();
    restart_ = nullptr;
}

void LevelWayOut::onDestroy() {
    pulse_.kill();
}

eng::Task LevelWayOut::restartWhenIdle() {
    // The deadline is read anew at each check, so moving it is enough: shown at 10 and nudged at
    // 13, the level restarts at 17.
    co_await eng::until([this] { return engine().time().now() >= restartAt_; });
    // hide() forgets the call: keep it for the call it makes.
    const std::function<void()> restart = restart_;
    hide();
    eng::log::info("The level that could no longer be won starts again by itself");
    if (restart) restart();
}

}  // namespace TavroUtils::Interface

ENG_COMPONENT(TavroUtils::Interface::LevelWayOut);
