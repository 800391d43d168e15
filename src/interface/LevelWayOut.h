#pragma once
// The way out of a level that can no longer be won, for games whose levels a wrong order of
// moves can spoil: a voice says so ("Încearcă din nou!", sounds/instructions/incearca.wav
// on "VOICE", which tools/make-sounds makes), the replay button pulses, and when the child
// does nothing for `restartAfter` seconds the level starts again by itself. The game adds
// it to its own object, shows it as soon as its rules tell it the level is lost, nudges it
// on every tap of the child, and cancels it when the level is played again or ends.
//
//   wayOut_ = &object().getOrAddComponent<LevelWayOut>();
//   level->CannotEnd.add(*this, [this] { wayOut_->show(replayButton.get(), [this] { showLevel();
//   }); });

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/task.h"
#include "engine/tween/tween.h"
#include "src/sound/VoiceLine.h"

namespace TavroUtils::Interface {

class LevelWayOut : public eng::Component {
public:
    static constexpr const char* VOICE_PATH = "sounds/instructions/incearca.wav";

    // Seconds without a tap before the level starts again.
    float restartAfter = 4;
    // The replay button's pulse: how much it grows, and the seconds of one way.
    float pulseScale = 1.25f;
    float pulseSeconds = 0.4f;

    // Says that the level cannot be won any more, pulses `replayButton` (when given) and
    // calls `restart` once the child has done nothing for `restartAfter` seconds. Showing
    // it while shown only starts the wait again.
    void show(eng::Object* replayButton, std::function<void()> restart);
    // The child did something: the wait starts again.
    void nudge();
    // The level is played again or has ended: no pulse, no restart.
    void cancel();
    bool shown() const { return shown_; }

    static void describe(eng::Describe<LevelWayOut>& d) {
        d.field("restartAfter", &LevelWayOut::restartAfter)
            .field("pulseScale", &LevelWayOut::pulseScale)
            .field("pulseSeconds", &LevelWayOut::pulseSeconds);
    }

protected:
    void awake() override;
    // After the game has started its sounds afresh.
    void start() override;
    void onDestroy() override;

private:
    // cancel() but for the wait, which may be the caller.
    void hide();
    eng::Task restartWhenIdle();

    bool shown_ = false;
    double restartAt_ = 0;
    std::function<void()> restart_;
    eng::Ref<eng::Object> button_;
    eng::Vec3 buttonScale_{1, 1, 1};
    eng::Tween pulse_;
    eng::TaskHandle waiting_;
    Sound::VoiceLine voice_;
};

}  // namespace TavroUtils::Interface
