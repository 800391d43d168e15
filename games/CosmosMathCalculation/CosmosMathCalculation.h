#pragma once
// The space division game: three division facts (two-digit dividend, one-digit divisor and
// quotient), each with one term missing: the first lacks its quotient, the second its
// divisor, the third its dividend (entered in two presses, tens first). operationsIndex
// shows which fact is asked; the child answers on a pad of ten keys, key k entering digit
// k. A good answer fades the solved fact out and draws three new facts a second later;
// the seventh good answer wins, and a wrong answer costs a heart until none is left.
//
// During every one-second wait the game's input is paused, so no second answer can arrive
// while a turn is being settled.

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/task.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "src/gameutil/LifeHUD.h"
#include "src/gameutil/Randomizer.h"
#include "src/interface/MainGameScript.h"
#include "src/visual/ObjectSequence.h"

namespace Games::cap1game1 {

class CosmosMathCalculation : public TavroUtils::Interface::MainGameScript {
public:
    using Digits = DigitDisplay;
    using Signs = std::array<eng::Ref<eng::SpriteRenderer>, 2>;
    // The good answers that win.
    static constexpr int ANSWERS = 7;

    eng::Ref<eng::AudioClip> clickFX;
    eng::Ref<eng::AudioClip> goodFX;
    eng::Ref<eng::AudioClip> badFX;
    eng::Ref<TavroUtils::GameUtil::LifeHUD> lifes;
    eng::Ref<eng::Object> NumPad;
    std::vector<eng::Ref<eng::Object>> padColliders;
    Digits operationsIndex;

    std::array<Digits, 2> firstNumberFromFirstOperation;
    Digits SecondNumberFromFirstOperation;
    Digits rezultatfromFO;
    eng::Ref<eng::Object> firstResultFOActive;

    std::array<Digits, 2> FirstNumberFromSecondOperation;
    Digits secondNumberSO;
    eng::Ref<eng::Object> secondNumberSOActive;
    Digits rezultatFromSO;

    Digits firstNumberFromThirdOperation_1;
    Digits firstNumberFromThirdOperation_2;
    std::array<eng::Ref<eng::Object>, 2> thirdNumberSetActive;
    Digits SecondNumberFromThirdOperation;
    Digits rezultatFromTO;

    Signs firstOperationSigns;
    Signs secondOperationSigns;
    Signs thirdOperationSigns;
    eng::Ref<eng::Object> operationSequence;

    // Draws three new facts and picks the one to ask.
    void DoStart();
    void EndGame();
    // Each draws a new dividend for its fact and returns it.
    int GetFirstNumberFromFirstOperation();
    int GetSecondNumberFromSecondOperation();
    int getNumberFromThirdOperation();

    // Read by tests and scripted runs that play the game: the answer the asked fact wants.
    int NumberIndexFO = 0, NumberIndexSO = 0, NumberIndexTO = 0;
    int getSumaForFO = 0, getSumaForSO = 0, getSumaForTO = 0;
    int NumberIndexSingleSO = 0;
    int EndNumber = 0;
    bool canClick = true;

    static void describe(eng::Describe<CosmosMathCalculation>& d);

    void nextRightMove(TavroUtils::Interface::RightMove& move) override;

protected:
    void start() override;

private:
    void setNumber(int digit);
    void judgeFirst(int digit);
    void judgeSecond(int digit);
    void judgeThird(int digit);
    void finishGood(const std::array<eng::SpriteRenderer*, 6>& sprites);
    // Leaves the pad off for a second after a bad answer, then clears the wrong entry.
    eng::Task afterBadAnswer(std::function<void()> clear);
    int drawDividend(int& into, const std::array<Digits, 2>* shownOn);
    // The first fact's six sprites, then the second's, then the third's.
    std::array<std::array<eng::SpriteRenderer*, 6>, 3> factSprites() const;

    eng::Task GenerateAsNew();

    TavroUtils::GameUtil::Randomizer MultipleNumbersRnd{10, 99, false};
    TavroUtils::GameUtil::Randomizer SingleNumberRnd{1, 9, false};
    TavroUtils::GameUtil::Randomizer operatorRND{0, 2, false};

    int number_1 = 0, number_2 = 0, thirdSum = 0;

    Sfx clickFXClip, goodFXClip, badFXClip;
    // The solved fact's fades to transparent, ended before the fact fades back in.
    eng::KeptVector<eng::Tween> fadeOuts;
};

}  // namespace Games::cap1game1
