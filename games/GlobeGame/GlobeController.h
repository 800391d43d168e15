#pragma once
// One globe of the conquest game: its owner (the child's green look or the computer's red
// one), its number of units, which grows by itself, and the child's taps on it. The three
// parts choose a quarter, a half or three quarters of the globe to send; the target area,
// shown while the child chooses where to send, picks this globe as the target.
//
// The parts are children of the green look, so a computer's globe shows none; a tap on
// the red look tells the game, which answers it by pointing at the child's own globes.

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/template_ref.h"
#include "engine/tween/tween.h"
#include "src/common/GridRows.h"
#include "src/visual/ObjectSequence.h"

namespace Games::cap5game2 {

class GlobeGame;

class GlobeController : public eng::Component {
public:
    static constexpr int MAX_NUMBER = 999;
    static constexpr std::uint32_t GREEN = 0, RED = 1;

    eng::Ref<GlobeGame> mainScript;
    eng::Ref<TavroUtils::Visual::ObjectSequence> globe;
    // One per look; each holds the units, tens and hundreds digits.
    std::vector<TavroUtils::Common::MultiDimensionalSpriteArray> numbers;
    std::array<eng::Ref<eng::Object>, 3> partsToClick;
    eng::Ref<eng::Object> selectCollider;
    eng::Template redEffectObjectTemplate;
    eng::Template greenEffectObjectTemplate;
    bool isPlayersGlobe = false;
    float numberIncreaseTimer = 1;
    int increaseAmount = 1;
    int globeNumber = 0;
    float timePassed = 0;
    bool canPartClick = true;
    bool canSelectColliderClick = false;

    // The number after the last "_" of a name ("Globe_2" gives 2).
    static int indexInName(const eng::Object& object);
    int index() const { return indexInName(object()); }

    // Shows the number on the digits of the current look, without leading zeros.
    void drawNumber();
    // Lights the parts up to `part` (-1: none).
    void lightParts(int part);
    void showParts(bool shown);
    void showTarget(bool shown);
    // Makes the globe the child's (green) or the computer's (red) with `units`.
    void changeOwner(bool toPlayer, int units);
    // A short swell of the globe's look, back to its size.
    void pulse();

    static void describe(eng::Describe<GlobeController>& d);

protected:
    void start() override;
    void update() override;

private:
    eng::Tween pulse_;
    eng::Vec3 lookScale_{1, 1, 1};
};

}  // namespace Games::cap5game2
