#pragma once
// The multiplication robot choice game: each question shows a product of two one-digit
// factors with its result hidden, and a row of robots each shows a number, one of them the
// product and the others near it (within 10, distinct). The child taps the robot with the
// product: the result is revealed, the other robots leave, a particle effect plays on the
// chosen robot, it plays its "dead_robot" animation, and two seconds later the row comes
// back with a new question. The toAsk-th good robot wins; a wrong robot costs a heart and
// is blocked for the rest of the question, and the last heart lost loses. No product is
// asked twice in a game.

#include <array>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/task.h"
#include "engine/core/template_ref.h"
#include "src/common/GridRows.h"
#include "src/gameutil/LifeHUD.h"
#include "src/interface/MainGameScript.h"
#include "src/visual/ObjectSequence.h"

namespace TavroUtils::Events {
class ParticleSystemEvent;
}

namespace Games::cap2game3 {

class RobotMath : public TavroUtils::Interface::MainGameScript {
public:
    eng::Ref<TavroUtils::GameUtil::LifeHUD> lifeHUD;
    eng::Ref<eng::AudioClip> goodFX;
    eng::Ref<eng::AudioClip> badFX;
    eng::Template goodEffectTemplate;
    std::vector<eng::Ref<eng::Object>> robots;
    std::vector<eng::Ref<eng::Animator>> robotAnimators;
    // Per robot: units (0) and tens (1).
    std::vector<TavroUtils::Common::MultiDimensionalSpriteArray> robotNumbers;
    DigitDisplay firstPartBigNumber;
    DigitDisplay secondPartBigNumber;
    // Units (0) and tens (1).
    std::array<DigitDisplay, 2> resultPartBigNumbers;
    int toAsk = 6;
    bool canClick = false;

    // Read by tests and scripted runs.
    int asked = 0;
    int firstBigNumber = 0, secondBigNumber = 0, resultBigNumber = 0;
    eng::KeptVector<int> usedNumbers;
    eng::KeptVector<eng::Ref<eng::Object>> alreadyClicked;
    int goodRobotIndex = 0;
    int targetIndex = 0;

    // The number robot i shows: units + 10 x tens, read from its displays.
    int robotNumber(int i) const;

    static void describe(eng::Describe<RobotMath>& d);

    void nextRightMove(TavroUtils::Interface::RightMove& move) override;

protected:
    void start() override;

private:
    void putQ();
    void RobotClicked(int index);
    void GoodEffectDone(TavroUtils::Events::ParticleSystemEvent& target);
    void EndTurn();
    // Waits `waitTime` seconds, then enables the robot's animation controller.
    eng::Task StartRobotAnimation(eng::Ref<eng::Animator> animator, float waitTime);
    void showOnRobot(int i, int n);
    DigitDisplay robotDigit(int i, int place) const;

    eng::Vec3 resultPartBigNumberInitialPosition{};
    Sfx goodFXClip, badFXClip;
    std::vector<int> shownNumbers;  // putQ's, kept for its room
};

}  // namespace Games::cap2game3
