#pragma once
// The robot multiplication matching game, about the order of factors: a column of facts
// x × y on the left with the result hidden, the same facts swapped, y × x, in shuffled rows
// on the right, and robots split into left and right halves that both show one product.
// The child joins four items that belong together: a left fact, its swapped right fact, a
// left half and a right half showing their product. While no pair is fixed, one fact or
// one half may be chosen and changed freely; once a fact and a half agree they are fixed,
// and every further item is compared with them. A wrong item costs a heart and is blocked
// until the set is finished, or until another item is chosen while nothing is fixed. A
// finished set is drawn at half alpha, lights the robot parts and plays an effect; once as
// many sets are finished as there are left facts, the game is won, and the last heart lost
// loses it.

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/template_ref.h"
#include "src/common/GridRows.h"
#include "src/gameutil/LifeHUD.h"
#include "src/gameutil/Randomizer.h"
#include "src/interface/MainGameScript.h"
#include "src/visual/ObjectSequence.h"

namespace TavroUtils::Events {
class ParticleSystemEvent;
}

namespace Games::cap2game1 {

class ZentoraMath : public TavroUtils::Interface::MainGameScript {
public:
    using Sequence = eng::Ref<TavroUtils::Visual::ObjectSequence>;
    using Displays = TavroUtils::Common::MultiDimensionalSpriteArray;

    eng::Ref<TavroUtils::GameUtil::LifeHUD> lifeHUD;
    eng::Ref<eng::AudioClip> goodFX;
    eng::Ref<eng::AudioClip> badFX;
    // Answers a tap that only chooses an item, before anything is checked.
    eng::Ref<eng::AudioClip> clickFX;
    eng::Template goodEffectTemplate;
    std::vector<eng::Ref<eng::Object>> leftNumbersParents;
    std::vector<eng::Ref<eng::Object>> rightNumbersParents;
    std::vector<eng::Ref<eng::Object>> leftBgs;
    std::vector<eng::Ref<eng::Object>> rightBgs;
    // Per fact: the two factors, then tens and units of the product.
    std::vector<Displays> leftNumbers;
    std::vector<Displays> rightNumbers;
    // Per robot half: tens and units of its product.
    std::vector<Displays> robotLeftNumbers;
    std::vector<Displays> robotRightNumbers;
    std::vector<Sequence> robotLeftBgs;
    std::vector<Sequence> robotRightBgs;
    std::vector<Sequence> robotLeftParts;
    std::vector<Sequence> robotRightParts;
    float singleNumberMoveDistance = 0.5f;
    eng::Color clickedColor{1.0f, 0.84f, 0.31f, 1.0f};

    // Read by tests and scripted runs.
    int leftNumberClickIndex = -1, rightNumberClickIndex = -1;
    int leftBgClickIndex = -1, rightBgClickIndex = -1;
    bool canLeftNumberClick = true, canRightNumberClick = true;
    bool canLeftBgClick = true, canRightBgClick = true;
    bool canClick = false;
    eng::KeptVector<eng::Ref<eng::Object>> alreadyClicked;
    int score = 0;

    // The product a fact shows (entries 2 and 3), and the value a robot half shows.
    static int productOf(const Displays& fact);
    static int valueOf(const Displays& half);

    static void describe(eng::Describe<ZentoraMath>& d);

    void nextRightMove(TavroUtils::Interface::RightMove& move) override;

protected:
    void start() override;

private:
    enum class Kind { LeftNumber, RightNumber, LeftBg, RightBg };
    using Token = std::uint64_t;

    void listen(const std::vector<eng::Ref<eng::Object>>& items, Kind kind,
                std::vector<Token>& tokens);
    // A finished item takes no part any more: a tap on it only clicks.
    void retire(const std::vector<eng::Ref<eng::Object>>& items, int index,
                std::vector<Token>& tokens);
    void buildBoard();
    void numberClicked(Kind side, int index);
    void bgClicked(Kind side, int index);
    void wrongChoice(eng::Object& target, int badPlays);
    void CheckIfAllSelected(int leftNrIndex, int rightNrIndex, eng::Vec3 effectPosition);
    void GoodEffectDone(TavroUtils::Events::ParticleSystemEvent& target);
    void putQ();

    bool blocked(const eng::Object& target) const;
    void freeBlocked();
    void mark(int index, Kind kind, bool on);
    void setColor(int index, Kind kind, eng::Color color);
    void revealProduct(const Displays& fact);

    std::vector<Token> leftNumberTokens, rightNumberTokens, leftBgTokens, rightBgTokens;
    Sfx goodFXClip, badFXClip, clickFXClip;
};

}  // namespace Games::cap2game1
