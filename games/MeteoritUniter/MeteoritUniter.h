#pragma once
// Meteor merging: spinning meteors of the two smallest kinds appear in a rectangle every
// few seconds and drift about. Two taps on meteors of one kind fly them together into one
// meteor of the next kind; a meteor of the last kind falls off the screen and fills the
// bar, and toCollect of them win. With maxMeteorCount meteors on screen when the next is
// due, the game is lost; from warnAt meteors on, fullWarning shows (and pulses) to say so.
//
// With showJoin the game opens on two meteors of the smallest kind that join by themselves
// a moment later, so that the child sees what two equal meteors do before tapping any.
//
// Once two meteors are paired they can no longer be tapped, so a meteor in flight is
// never paired again.

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/task.h"
#include "engine/core/template_ref.h"
#include "games/MeteoritUniter/Meteor.h"
#include "games/MeteoritUniter/MeteorPair.h"
#include "src/events/MouseEventType.h"
#include "src/gameutil/Randomizer.h"
#include "src/interface/MainGameScript.h"
#include "src/visual/TimeCalculator.h"

namespace Games::cap4game2 {

class MeteoritUniter : public TavroUtils::Interface::MainGameScript {
public:
    static constexpr float MIN_DISTANCE = 0.45f;

    // One per kind, smallest first.
    std::vector<eng::Template> meteorTemplates;
    float meteorSpawnIntervalMin = 3, meteorSpawnIntervalMax = 6;
    // Two corners of the rectangle in which meteors appear and drift.
    eng::Ref<eng::Object> upperSpawnLimit;
    eng::Ref<eng::Object> lowerSpawnLimit;
    int toCollect = 15;
    int maxMeteorCount = 40;
    // Meteors on screen from which fullWarning shows; 0 never.
    int warnAt = 0;
    eng::Ref<eng::Object> fullWarning;
    bool showJoin = false;
    eng::Ref<eng::Object> bar;
    int collectedMeteors = 0;
    // A tap on a meteor, a pair formed and a pair refused.
    eng::Ref<eng::AudioClip> clickFX;
    eng::Ref<eng::AudioClip> goodFX;
    eng::Ref<eng::AudioClip> badFX;

    // Read by tests and scripted play.
    int spawnFirst = 2;
    std::vector<eng::Ref<Meteor>> meteorsOnScreen;
    eng::Ref<Meteor> firstSelected;

    // The lowest sorting order no meteor on screen has: {0, 1, 3} gives 2.
    int getLowestSortingOrder() const;
    bool isGoodLocation(eng::Vec3 positionToCheck, const Meteor* originalMeteor) const;
    // A clickable meteor of `kind` at `at`, drifting, with the lowest free sorting order.
    Meteor* placeMeteor(int kind, eng::Vec3 at);

    // Seconds from the start until the shown pair flies together.
    static constexpr float JOIN_SHOWN_AFTER = 3;

    static void describe(eng::Describe<MeteoritUniter>& d);

    void nextRightMove(TavroUtils::Interface::RightMove& move) override;

protected:
    void start() override;

private:
    void spawnMeteor();
    void doMeteorClick(Meteor& target, TavroUtils::Events::MouseEventType type);
    // Flies the two (of one kind) together, shown right; doneUniteTween merges them when
    // they meet.
    void unite(Meteor& first, Meteor& second);
    void doneUniteTween(const MeteorPair& pair);
    eng::Task showTheJoin();
    // Shows or hides fullWarning for the meteors now on screen.
    void updateWarning();
    // The flight of a pair's second meteor has ended: its pair is found in uniting_, so the
    // call carries only the meteor and allocates nothing.
    void pairMet(const Meteor& second);
    eng::KeptVector<MeteorPair> uniting_;
    void doneFallTween();
    void moveMeteorToRandom(Meteor& meteor);
    eng::Vec3 getRandomPosition() const;
    eng::Vec3 freePosition() const;
    void renderBar();
    void listenTo(Meteor& meteor);
    void remove(const eng::Ref<Meteor>& meteor);

    TavroUtils::GameUtil::Randomizer meteorSpawnTypeRandom{0, 1, false};
    TavroUtils::Visual::TimeCalculator tCalc{1, 2};
    Sfx clickFXClip, goodFXClip, badFXClip;
};

}  // namespace Games::cap4game2
