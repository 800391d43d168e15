#pragma once
// Night golf (cap6game4): a question asks for an angle; the child drags the bat round its
// pivot and lets go. The bat swings and hits the ball, which lands where the window table
// (judgeAngle) sends it: a right angle reaches the chameleon, who catches it; a short or
// long one is a miss and costs a heart. Each question type is asked once, in order; after
// the last catch the game is won, and with the last heart it is lost.
//
// A question is open from its asking until the bat is let go: only then may the bat turn,
// and only a press that began then counts when it is released (BaseballController), so a
// release during the shot swings and judges nothing.

#include <optional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/task.h"
#include "engine/physics/collider2d.h"
#include "src/events/ColliderEventSystem.h"
#include "src/gameutil/LifeHUD.h"
#include "src/gameutil/Randomizer.h"
#include "src/interface/MainGameScript.h"
#include "src/visual/ObjectSequence.h"

namespace Games::cap6game4 {

class BaseballController;

// Where a shot lands, by the bat's angle at the release.
enum class Landing { Right, Short, Long };

// The window table: the landing of a release at `angle` (degrees, 0 to 360) for question
// type `questionType` asked in wording `wording`.
Landing judgeAngle(int questionType, int wording, float angle);

class GolfInTheNight : public TavroUtils::Interface::MainGameScript {
public:
    using Sequence = eng::Ref<TavroUtils::Visual::ObjectSequence>;

    eng::Ref<TavroUtils::GameUtil::LifeHUD> lifeHUD;
    eng::Ref<eng::AudioClip> goodFX;
    eng::Ref<eng::AudioClip> badFX;
    eng::Ref<eng::AudioClip> hitFX;
    eng::Ref<eng::Object> baseballBat;
    eng::Ref<BaseballController> baseballBatController;
    eng::Ref<eng::Object> highlight1;
    eng::Ref<eng::Object> highlight2;
    Sequence ball;
    Sequence askText;
    Sequence cameleon;
    eng::Ref<eng::Object> cameleonHeadPosition;
    float goodDistance = 215;
    bool canClick = false;
    bool isOver90Degrees = false;
    eng::Vec3 highlight1InitialScale;
    int cercType = 0;
    bool canRotate = true;
    float baseballBatZCoordBeforeRelease = 0;
    eng::Vec3 ballInitialPosition;
    eng::Quat batInitialRotation;
    eng::Vec3 highlight1InitialPosition;
    eng::Quat highlight1InitialRotation;
    eng::Vec3 highlight2InitialPosition;
    eng::Quat highlight2InitialRotation;

    // Where the window table sends a shot.
    float landingX(Landing landing) const;
    // The wording shown for the current question.
    int wordingIndex() const;

    // The bat is pressed (BaseballController): a click, also when it cannot be turned.
    void batPressed() { click(); }
    // The bat is let go (BaseballController): the swing, then the shot.
    void releaseBat();

    static void describe(eng::Describe<GolfInTheNight>& d);

    void nextRightMove(TavroUtils::Interface::RightMove& move) override;

protected:
    void start() override;

private:
    void onBatEntered(TavroUtils::Events::ColliderEventSystem& sender, eng::Collider2D& other);
    void onBatExited(TavroUtils::Events::ColliderEventSystem& sender, eng::Collider2D& other);
    void askQuestion();
    void resetQuestion();
    void shoot();
    void miss(Landing landing);
    void startCatch();
    void caught();
    eng::Task retryLater();
    eng::Task nextQuestionLater();

    std::optional<TavroUtils::GameUtil::Randomizer> rndBall;
    Sfx goodFXClip, badFXClip, hitFXClip;
};

}  // namespace Games::cap6game4
