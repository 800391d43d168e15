#pragma once
// The geometric figure cannon: a row of robots each carries one of five figures, and the
// cannon shows the figure of one standing robot. Tapping the robot that carries it turns
// the cannon to it and shoots the figure into the robot's slot; the robot buzzes, tips
// over and falls, and the cannon loads the next figure. A wrong robot costs a heart, once
// per robot and figure. The fourth good answer wins; the last heart lost loses.
//
// A shot takes 3.6 s, during which no robot is accepted; a robot once shot takes no part
// any more, and a tap on it only clicks.

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/task.h"
#include "engine/core/template_ref.h"
#include "src/gameutil/LifeHUD.h"
#include "src/gameutil/Randomizer.h"
#include "src/interface/MainGameScript.h"
#include "src/visual/ObjectSequence.h"

namespace Games::cap4game1 {

class RobotGeom : public TavroUtils::Interface::MainGameScript {
public:
    using Objects = std::vector<eng::Ref<eng::Object>>;
    using Displays = std::vector<DigitDisplay>;

    static constexpr int FIGURES_TO_WIN = 4;

    eng::Ref<eng::AudioClip> goodFX;
    eng::Ref<eng::AudioClip> badFX;
    eng::Ref<TavroUtils::GameUtil::LifeHUD> lifes;
    Objects Robots;
    Objects robotColliders;
    // Child k of each shows figure k.
    Displays RobotSequence;
    Displays formeGeometricPosition;
    eng::Ref<eng::Object> Tun;
    DigitDisplay tunFiguresSequence;
    eng::Ref<eng::Object> InstancePosition;
    eng::Template TonBzzFX;

    // Loads the cannon with the figure of a standing robot.
    void GetFigure();

    // Read by tests and scripted play.
    std::vector<int> arrayNumbers;
    int IndexRandom = 0;
    int tunNumberIndex = 0;
    int targetIndex = 0, robotSeqIndex = 0;
    int EndGameIndex = 0;
    bool canClick = true;

    static void describe(eng::Describe<RobotGeom>& d);

    void nextRightMove(TavroUtils::Interface::RightMove& move) override;

protected:
    void start() override;

private:
    void SetGeometricFigure(int robot);
    eng::Task WaitAndShot();

    TavroUtils::GameUtil::Randomizer figuriRnd{0, 4, false};
    eng::KeptVector<eng::Object*> badClicks;
    std::vector<bool> shotRobots;  // per robot: shot, or falling, or fallen

    Sfx goodFXClip, badFXClip;
};

}  // namespace Games::cap4game1
