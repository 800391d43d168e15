#pragma once
// The map regions game: every region of a map carries a three-digit addition or
// subtraction without carrying or borrowing. In the first stage the child solves each
// region: a tap on it shows its operation large with the result hidden, and four choices;
// the right one flies onto the region. Once all are solved, the second stage asks for the
// three regions with the largest results, largest first: three neighbouring regions in the
// map's order. Wrong answers and wrong regions cost hearts, a wrong region once while one
// region is sought (a tap on it again only clicks).
//
// No two regions share a result, so the three largest are distinct and their order is
// never in doubt.

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/task.h"
#include "engine/core/template_ref.h"
#include "games/CalculationDisplay/Calculation.h"
#include "games/CalculationDisplay/CalculationDiplay.h"
#include "games/CalculationDisplay/NumberDisplay.h"
#include "games/RegionCalc/MathMap.h"
#include "src/gameutil/LifeHUD.h"
#include "src/gameutil/Randomizer.h"
#include "src/interface/MainGameScript.h"
#include "src/visual/ObjectSequence.h"

namespace Games::cap3game3 {

class RegionCalc : public TavroUtils::Interface::MainGameScript {
public:
    static constexpr eng::Color FOUND{47 / 255.0f, 188 / 255.0f, 94 / 255.0f, 1};
    static constexpr eng::Color CHOSEN{0.75f, 0.75f, 0.75f, 1};

    eng::Ref<eng::AudioClip> clickFX;
    eng::Ref<eng::AudioClip> goodFX;
    eng::Ref<eng::AudioClip> badFX;
    eng::Template BigAnswerTemplate;
    std::vector<eng::Ref<MathMap>> allMaps;
    eng::Ref<TavroUtils::Visual::ObjectSequence> smallMaps;
    eng::Ref<CalculationDiplay> currentCalc;
    std::vector<eng::Ref<NumberDisplay>> answerChoices;
    bool canClick = true;
    eng::Ref<TavroUtils::GameUtil::LifeHUD> lifes;
    // What to do, in words: shown until the first region is chosen, and once the second
    // stage begins.
    eng::Ref<eng::Object> firstStageHint;
    eng::Ref<eng::Object> secondStageHint;

    // Read by tests and scripted runs.
    int solvedMaps = 0;
    std::vector<std::string> generatedCalcs;
    int highestMapStartIndex = 0;
    // The regions found in the search for the largest.
    static constexpr int LARGEST = 3;
    int currentHighestMapIndex = 0;
    eng::Ref<MathMap> currentSelected;
    // The operation each region carries, by region.
    std::vector<Calculation> regionCalcs;

    // Makes the next operation: a result from 100 to 1000, no carry or borrow, its text
    // and its result unlike those made before. Adds its text to generatedCalcs.
    Calculation getCalc();
    // The four choices offered for the result r, before shuffling.
    static std::vector<int> choicesFor(int r);
    // The same into `out`, for the taps: the list keeps its room.
    static void choicesFor(int r, std::vector<int>& out);

    static void describe(eng::Describe<RegionCalc>& d);

    void nextRightMove(TavroUtils::Interface::RightMove& move) override;

protected:
    void start() override;

private:
    void mapClicked(MathMap& map);
    void choiceClicked(int index);
    void highestClicked(MathMap& map);
    eng::Task stageStep();
    void paintAll(eng::Color color);
    int indexOf(const MathMap& map) const;

    TavroUtils::GameUtil::Randomizer nr1Random{100, 999, false};
    TavroUtils::GameUtil::Randomizer nr2Random{10, 99, false};
    Sfx clickClip, goodClip, badClip;
    std::vector<int> choices_;  // mapClicked's, kept for its room
    // The regions tapped wrongly while the present one is sought: each costs one heart.
    eng::KeptVector<const MathMap*> triedRegions;
};

}  // namespace Games::cap3game3
