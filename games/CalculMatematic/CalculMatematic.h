#pragma once
// The addition and subtraction robot: a three-digit number plus or minus a two-digit one,
// drawn so that no column carries or borrows. The child writes the result on the pad,
// units first, then tens, then hundreds, as in column arithmetic. Each good answer earns a
// bullet; with all six earned the sum and the pad go, and a robot pops up from random
// spots at the bottom: every tap on it spends a bullet and the sixth hit wins. A wrong
// answer costs a heart; the last heart loses.
//
// From the third digit until the answer is judged a second later, the pad's box colliders
// are off, so no fourth digit can arrive.

#include <cstdint>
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

namespace Games::cap3game1 {

class CalculMatematic : public TavroUtils::Interface::MainGameScript {
public:
    using Objects = std::vector<eng::Ref<eng::Object>>;

    eng::Ref<eng::AudioClip> clickFX;
    eng::Ref<eng::AudioClip> goodFX;
    eng::Ref<eng::AudioClip> badFX;
    eng::Ref<eng::AudioClip> pockFX;
    eng::Ref<TavroUtils::GameUtil::LifeHUD> lifes;
    // Button k enters digit k.
    Objects NumPadColider;
    eng::Ref<eng::Object> numPad;
    eng::Ref<eng::Object> operationBoxLeft;
    eng::Ref<eng::Object> operationBoxRight;
    DigitDisplay operators;
    DigitDisplay ResultNumberUnitati;
    DigitDisplay ResultNumbersZeci;
    DigitDisplay ResultNumbersSute;
    // Hundreds, tens, units.
    Objects NumbersResult;
    Objects BackWell;
    Objects Bullets;
    int buletIndex = -1;
    eng::Ref<eng::Object> Robot;
    Objects RobotBottomPosition;
    eng::Ref<eng::Object> RobotLife;
    eng::Template PunchSpikyFX;
    eng::Ref<eng::Object> frame;
    eng::Ref<eng::Object> OperationObject;

    // Draws a question (and is called by name after a good answer).
    void DoStart();
    // Draw and show a number; each returns it.
    int GetFirstNumber();
    int GetSecondNumber();
    void RobotPositions();
    void RobotMove();

    // Read by tests and scripted play.
    int firstIndex = 0, SecondIndex = 0, resultat = 0;
    int BoxResult = 0;
    bool unitati_active = true, zeci_active = true, sute_Active = true;
    int buletOut = 5;
    float index = 1.0f / 6;
    int robotIndex = 0;
    bool IsMoving = true;
    bool canClick = true;

    static void describe(eng::Describe<CalculMatematic>& d);

    void nextRightMove(TavroUtils::Interface::RightMove& move) override;
    // The result's digit at a place of the entry: 0 hundreds, 1 tens, 2 units.
    int rightDigit(std::size_t place) const;

protected:
    void start() override;

private:
    void SetNumbers(int digit);
    void RobotKill();
    eng::Task CheckResult();
    void setPadColliders(bool on);
    void clearEntry();
    void showBullet();

    TavroUtils::GameUtil::Randomizer fIndex{100, 999, false};
    TavroUtils::GameUtil::Randomizer sIndex{10, 99, false};
    TavroUtils::GameUtil::Randomizer operatorIndex{0, 1, false};
    TavroUtils::GameUtil::Randomizer robotPosIndex{0, 6, false};
    std::vector<DigitDisplay> firstNumberIndex;
    std::vector<DigitDisplay> SecondNumberIndex;

    Sfx clickFXClip, goodFXClip, badFXClip, pockFXClip;
};

}  // namespace Games::cap3game1
