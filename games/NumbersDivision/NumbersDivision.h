#pragma once
// Division with prepared equations (cap1game3): all six equations are drawn at the start,
// each a two-digit dividend, a one-digit divisor and a one-digit quotient, their three
// digits drawn from one pool of 1 to 9 (so distinct and never 0). The child answers them
// in scene order on a pad of ten keys. A good answer fades the equation and one covering
// layer, bursts a stretch effect, and two seconds later moves the robot one spot on and
// shows the next equation; a wrong answer only shows the wrong digit. No sounds, no lives,
// no end of its own: after the sixth good answer it says so in the log, keeps the pad
// refusing presses and raises Finished once the routine is done (for the scene's
// celebration, DivisionCelebration).
//
// From a good answer until the routine's second step the game's pieces wait (GamePause.h).

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/task.h"
#include "engine/core/template_ref.h"
#include "engine/input/input_block.h"
#include "src/gameutil/Randomizer.h"
#include "src/visual/ObjectSequence.h"

namespace Games::cap1game3 {

class NumbersDivision : public eng::Component {
public:
    static constexpr int EQUATIONS = 6;
    using Display = eng::Ref<TavroUtils::Visual::ObjectSequence>;

    eng::Ref<eng::Object> NumPad;
    std::vector<eng::Ref<eng::Object>> PadCiliders;
    // Per equation: the dividend's tens and units, the divisor, the entered quotient.
    std::vector<Display> LeftZeciNumbers, LeftUnitatiNumbers, RightNumbers, NumberResul;
    // Per equation: the holder of the entered quotient and the equation's group.
    std::vector<eng::Ref<eng::Object>> hideRezultat;
    std::vector<eng::Ref<eng::Object>> DisabledOperations;
    eng::Ref<eng::Object> Robot;
    eng::Template StrechPsFx;
    std::vector<eng::Ref<eng::Object>> Layers;
    std::vector<eng::Ref<eng::Object>> RobotPositions;

    // Raised after the sixth good answer, when the robot sets off for its last spot.
    eng::Event<void()> Finished;
    // Raised with every good answer.
    eng::Event<void()> Answered;
    // Raised for every press on the pad: with the entered answer's holder and whether it
    // was right, or with no holder once the game is over.
    eng::Event<void(eng::Object*, bool)> Judged;

    // Draws every equation and prepares the scene.
    void DoStart();
    // Draws the equation at `index` until it divides exactly with a quotient up to 9.
    void Getnumbers(int index);

    // The quotient of equation `index` as its displays show it.
    int quotientOf(int index) const;
    bool ended() const { return ended_; }

    // Read by tests and scripted play.
    int TargetIndex = 0;
    int CurentIndex = 0;
    int index = 0;
    int showRezultat = 0;
    int LayerIndex = 0;
    int RobotPosIndex = -1;

    static void describe(eng::Describe<NumbersDivision>& d);

protected:
    void start() override;

private:
    void Calculate(int key);
    eng::Task GetRezultat();
    int drawDigit();

    TavroUtils::GameUtil::Randomizer NumberSequence{1, 9, false};
    std::vector<Display> numbers;
    int sum = 0;
    int Modulo = 0;
    bool ended_ = false;
    eng::InputBlock padOff_;
};

}  // namespace Games::cap1game3
