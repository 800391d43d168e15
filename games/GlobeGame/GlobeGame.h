#pragma once
// The globe conquest game: every globe is the child's (green) or the computer's (red) and
// holds up to 999 units that grow by one each second. The child taps a quarter, a half or
// three quarters of one of its globes, then the globe to send them to: its own globe is
// reinforced, a computer's globe attacked, and an attack that takes it below zero conquers
// it with the surplus. Every few seconds the computer does the same from one of its globes
// to a random other one. All globes green wins; none green loses.
//
// The amount is fixed when the part is tapped and taken from the sender when the target is
// tapped. The computer may have lowered or taken the sender in between: a sender taken
// meanwhile cancels the move, and a lowered one sends what it still has.

#include <functional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/task.h"
#include "engine/core/template_ref.h"
#include "games/GlobeGame/GlobeController.h"
#include "src/interface/MainGameScript.h"

namespace Games::cap5game2 {

class GlobeGame : public TavroUtils::Interface::MainGameScript {
public:
    eng::Ref<eng::AudioClip> goodFX;
    eng::Ref<eng::AudioClip> clickFX;
    eng::Template goodEffectTemplate;
    eng::Template greenSmokeEffectTemplate;
    eng::Template redSmokeEffectTemplate;
    eng::Template redEffectObjectTemplate;
    eng::Template greenEffectObjectTemplate;
    // Globe i is named with "_" and i.
    std::vector<eng::Ref<GlobeController>> globeControllers;
    float AIMoveTimer = 5;
    bool canClick = true;
    bool isEnd = false;
    int numberToSend = -1;
    int senderIndex = -1;
    int AIGlobeToAttackIndex = -1;
    int amountToSendValue = 0;

    // The child's taps, from the globes.
    void partClicked(GlobeController& globe, int part);
    void targetClicked(GlobeController& target);
    // A tap on a computer's globe while an amount is to be chosen: the moves start from the
    // child's own globes, so those pulse.
    void foreignGlobeClicked();
    // The computer's move, every AIMoveTimer seconds.
    void AIMove();

    GlobeController* globeAt(int index) const;

    static void describe(eng::Describe<GlobeGame>& d);

    void nextRightMove(TavroUtils::Interface::RightMove& move) override;

protected:
    void start() override;

private:
    // Back to choosing an amount: target areas hidden, parts shown unlit.
    void backToIdle();
    void childArrived(eng::Object& flying, int targetIndex);
    void computerArrived(eng::Object& flying, int targetIndex, int amount);
    // A copy of `effect` at `at`; `done()` runs when its particles have ended, at once when
    // there is nothing to wait for. `done` captures a pointer at most, so that listening
    // allocates nothing.
    template <class Done>
    void spawnEffect(const eng::Template& effect, eng::Vec3 at, Done done);
    // A piece flying to the globe at targetIndex: the child's (whose amount is read when it
    // lands) or the computer's, carrying `amount`.
    struct Flight {
        eng::Object* piece;
        int targetIndex;
        bool computers;
        int amount;
    };
    eng::Object& fly(const eng::Template& flying, eng::Vec3 from, const GlobeController& target,
                     eng::Vec3 to, Flight flight);
    void landed(eng::Object& piece);
    // Flights under way; their landing calls carry only the piece, so they allocate nothing.
    eng::KeptVector<Flight> flights_;
    bool everyGlobe(bool players) const;
    // The child's globes of all, on the progress row.
    void showOwned();
    void winGame();
    void loseGame();
    eng::Task endAfterLoss();

    Sfx goodFXClip, clickFXClip;
};

}  // namespace Games::cap5game2
