#pragma once
// The end of the prepared divisions as a chapter game: the division game has no end of
// its own, so this component gives it one. Every press on the pad is seen and heard, a
// right or wrong answer on its box and a press after the last one with a click; when the
// sixth equation is solved and the robot has reached its last spot, the celebration is
// shown over the pad, and its continue button, or its close button in the corner where
// every game has it, goes on with the playlist as a won game does.

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/task.h"
#include "games/NumbersDivision/NumbersDivision.h"
#include "src/interface/MainGameScript.h"

namespace Games::cap1game3 {

class DivisionCelebration : public TavroUtils::Interface::MainGameScript {
public:
    eng::Ref<NumbersDivision> game;
    eng::Ref<eng::AudioClip> clickFX;
    eng::Ref<eng::AudioClip> cheerFX;
    // Hidden at the start, shown when the game is done.
    eng::Ref<eng::Object> celebration;
    eng::Ref<eng::Object> continueButton;
    eng::Ref<eng::Object> closeButton;
    // Hidden from the start: the game frame's hearts, since this game has no lives.
    std::vector<eng::Ref<eng::Object>> hiddenAtStart;
    // Hidden when the celebration shows: the pad and the game frame's close button.
    std::vector<eng::Ref<eng::Object>> hiddenAtEnd;
    // From the last answer's routine to the robot standing on its last spot.
    float robotArrives = 1.0f;

    bool celebrating() const { return celebration && celebration->activeSelf(); }

    static void describe(eng::Describe<DivisionCelebration>& d);

    void nextRightMove(TavroUtils::Interface::RightMove& move) override;

protected:
    void start() override;

private:
    void onJudged(eng::Object* answer, bool right);
    void onFinished();
    void onAnswered() { usefulTap(); }
    eng::Task celebrate();
    void goOn();

    Sfx clickFXClip, cheerFXClip;
};

}  // namespace Games::cap1game3
