#pragma once
// The three-digit birds (cap3game2): each question shows a bird and a sum or difference of
// two three-digit numbers whose result lies in 100 to 999 with no carry or borrow in any
// column. The child writes the result on a pad of ten keys, units first, then tens, then
// hundreds, as in column arithmetic (the next empty slot blinks, TranformObject). A good
// answer bounces the next answer block into place with sparkles and brings a new question
// three seconds later; the sixth wins one second after it. A wrong answer costs a heart
// and clears the entry after two seconds; the last heart loses.
//
// From the third digit until the entry is judged and cleared the game's input is paused.

#include <memory>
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

namespace Games::cap3game2 {

class BirdsSelection : public TavroUtils::Interface::MainGameScript {
public:
    static constexpr int ANSWERS = 6;

    eng::Ref<TavroUtils::GameUtil::LifeHUD> lifes;
    eng::Ref<eng::AudioClip> clickFX;
    eng::Ref<eng::AudioClip> goodFX;
    eng::Ref<eng::AudioClip> badFX;
    DigitDisplay birds;
    // Child 0 the plus sign, any other the minus sign.
    DigitDisplay operators;
    DigitDisplay firstNumberSute, FirstnumbersZeci, FirstNumbersUnitati;
    DigitDisplay secondNumberSute, SecondNumbersZeci, SecondNumbersUnitati;
    DigitDisplay ResultNumberUnitati, ResultNumbersZeci, ResultNumbersSute;
    // The holders of the entered hundreds, tens and units, and their empty slots.
    std::vector<eng::Ref<eng::Object>> ResultNumbers;
    std::vector<eng::Ref<eng::Object>> backWell;
    std::vector<eng::Ref<eng::Object>> numPad;
    eng::Template punchSmothFX;
    eng::Template StarsYelowFX;
    std::vector<eng::Ref<eng::Object>> CorectAnswerBlocks;
    std::vector<eng::Ref<eng::Object>> GoToPosition;
    eng::Ref<eng::Object> boxOperation, Pasari, back;

    // Ends the game as won.
    void Finish();
    // The operation of a question: a sign and two numbers drawn until the result lies in
    // 100 to 999 with no carry or borrow in any column, shown, the entry hidden and logged.
    void DrawOperation();

    // Read by tests and scripted play: the question and the answers so far.
    int FirstResult = 0, SecondResult = 0, rezultat = 0;
    int FinallResult = 0;
    int Birds_index = 0;
    bool unitati_active = true, zeci_active = true, sute_Active = true;
    int goodValue = 0;
    bool canClick = true;
    bool isAddition() const { return operators && operators->CurrentChildIndex() == 0; }

    static void describe(eng::Describe<BirdsSelection>& d);

    void nextRightMove(TavroUtils::Interface::RightMove& move) override;

protected:
    void start() override;

private:
    // Prepares a question: a bird not shown before, then its operation.
    void Transformer();
    void putQ(int digit);
    void clearEntry();
    eng::Task CheckForGoodValue();
    eng::Task CheckForBadValue();
    eng::Task FX();

    std::unique_ptr<TavroUtils::GameUtil::Randomizer> setBirds;
    std::unique_ptr<TavroUtils::GameUtil::Randomizer> setOperator;
    TavroUtils::GameUtil::Randomizer setNumbers{0, 9, false};
    TavroUtils::GameUtil::Randomizer setFirstNumber{1, 9, false};
    TavroUtils::GameUtil::Randomizer setSecondNumber{1, 9, false};
    Sfx clickFXClip, goodFXClip, badFXClip;
};

}  // namespace Games::cap3game2
