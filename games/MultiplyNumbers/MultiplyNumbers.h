#pragma once
// The multiplication card game: each game draws a window of four consecutive factors, and
// each question shows a product of two of them with the result hidden. The child taps the
// card named for that very fact ("3_4_12": first factor, second factor, product), in that
// order. A good card reveals the result, vanishes in a particle effect and calls up a robot
// that fades in where the effect played; when the effect is done the next question comes.
// The toAsk-th good card wins; a wrong card costs a heart and is blocked for the rest of
// the question, and the last heart lost loses.
//
// The scene holds a card for every ordered pair of 1 to 10, so that any window can be
// asked; the cards of factors outside the drawn window are hidden for the game.

#include <array>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/template_ref.h"
#include "src/gameutil/LifeHUD.h"
#include "src/interface/MainGameScript.h"
#include "src/visual/ObjectSequence.h"

namespace TavroUtils::Events {
class ParticleSystemEvent;
}

namespace Games::cap2game2 {

class MultiplyNumbers : public TavroUtils::Interface::MainGameScript {
public:
    // The factors and product of a card's name ("3_4_12"); std::invalid_argument, naming
    // the card, when the name is not three numbers joined by "_".
    struct Fact {
        int first = 0, second = 0, product = 0;
        bool operator==(const Fact&) const = default;
    };
    static Fact parseCardName(const std::string& name);

    eng::Ref<TavroUtils::GameUtil::LifeHUD> lifeHUD;
    eng::Ref<eng::AudioClip> goodFX;
    eng::Ref<eng::AudioClip> badFX;
    eng::Template goodEffectTemplate;
    eng::Template badRobotTemplate;
    std::vector<eng::Ref<eng::Object>> numbers;
    // Units (0) and tens (1).
    std::array<DigitDisplay, 2> firstPartBigNumbers;
    std::array<DigitDisplay, 2> secondPartBigNumbers;
    // Units (0), tens (1) and hundreds (2).
    std::array<DigitDisplay, 3> resultPartBigNumbers;
    int toAsk = 6;
    bool canClick = false;

    // Read by tests and scripted runs.
    int asked = 0;
    int minNumberToAsk = 0, maxNumberToAsk = 0;
    int firstPartBigNumber = 0, secondPartBigNumber = 0, resultPartBigNumber = 0;
    eng::KeptVector<std::string> usedNumbers;
    eng::KeptVector<eng::Ref<eng::Object>> alreadyClicked;

    // Shows the cards of the window from `lowest` to `lowest` + 3 and only them, laid out in
    // columns of the first factor and rows of the second, both from the lowest.
    void showWindow(int lowest);

    static void describe(eng::Describe<MultiplyNumbers>& d);

    void nextRightMove(TavroUtils::Interface::RightMove& move) override;

protected:
    void start() override;

private:
    void layOutWindow();
    void putQ();
    void NumberClicked(eng::Object& target);
    void GoodEffectDone(TavroUtils::Events::ParticleSystemEvent& target);
    // The card's world position, moved along x for the size of the product.
    eng::Vec3 revealProduct(const eng::Object& card);

    eng::Vec3 resultInitialPosition0{}, resultInitialPosition1{}, resultInitialPosition2{};
    eng::Vec3 secondNumberInitialPosition{};
    Sfx goodFXClip, badFXClip;
};

}  // namespace Games::cap2game2
