#pragma once
// The division path (cap1game2): six division equations laid out in the scene, answered in
// scene order. Each has a two-digit dividend and a one-digit divisor drawn so that the
// division is exact with a quotient of 2 to 9; the child enters the quotient on a pad of
// ten keys, key k entering digit k. A good answer fades the equation and one covering
// layer of the path, bursts a stretch effect on the path, moves the robot one spot on, and
// two seconds later shows the next equation; the sixth wins. A wrong digit costs a heart
// once per digit and question (the same digit again only clicks); the last heart loses.
//
// For the two seconds after a good answer the game's input is paused, so no press arrives
// while the equation is being cleared; the pad opens in the frame the next equation shows.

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

namespace Games::cap1game2 {

class MathDivision : public TavroUtils::Interface::MainGameScript {
public:
    static constexpr int EQUATIONS = 6;

    eng::Ref<eng::AudioClip> goodFX;
    eng::Ref<eng::AudioClip> badFX;
    eng::Ref<TavroUtils::GameUtil::LifeHUD> lifes;
    // Per equation: the holder of the dividend's two digit displays (tens, units).
    std::vector<eng::Ref<eng::Object>> FirstNumberEquations;
    // Per equation: the holder of the divisor's digit display.
    std::vector<eng::Ref<eng::Object>> SecondNumberEquations;
    // Per equation: the group of its signs; only the current equation's is shown.
    std::vector<eng::Ref<eng::Object>> operand;
    // Per equation: the display of the entered quotient, and its holder, shown once right.
    std::vector<DigitDisplay> RezultatIndex;
    std::vector<eng::Ref<eng::Object>> RezultatNumbers;
    eng::Ref<eng::Object> numberPad;
    std::vector<eng::Ref<eng::Object>> padColliders;
    // The covering layers of the path, one cleared per good answer.
    std::vector<eng::Ref<eng::Object>> layers;
    std::vector<eng::Ref<eng::Object>> RobotPosition;
    eng::Ref<eng::Object> Robot;
    eng::Template StrechFX;

    // Sets up the current equation: shows it and draws its numbers.
    void DoStart();
    // Each draws a number, keeps it and shows it on the current equation.
    int GetFirstNumber();
    int GetSecondNumber();

    // Read by tests and scripted play: the current equation and its quotient.
    int N1Index = 0, N2Index = 0, suma = 0;
    int eqIndex = 0, resIndex = 0;
    int layerIndex = 0;
    int indexPosition = -1;
    bool CanClick = true;

    static void describe(eng::Describe<MathDivision>& d);

    void nextRightMove(TavroUtils::Interface::RightMove& move) override;

protected:
    void start() override;

private:
    void setValue(int digit);
    // The good-answer sequence of equation `answered`; its first step runs at once.
    eng::Task wait(int answered);
    eng::KeptVector<eng::SpriteRenderer*> spritesToFade(int answered) const;

    TavroUtils::GameUtil::Randomizer firstIndex{10, 99, false};
    TavroUtils::GameUtil::Randomizer secondIndex{1, 9, false};
    std::vector<DigitDisplay> FirstNumber, secondNumber, operandIndex;
    std::vector<DigitDisplay> padIndex;
    int index = 0;
    // Pad keys pressed wrongly in this question.
    eng::KeptVector<int> badClicks;
    Sfx goodFXClip, badFXClip;
};

}  // namespace Games::cap1game2
