#pragma once
// The odd and even molecule game: every 3.35 s a molecule is launched across the screen
// from one of the launchers, never the same launcher twice in a row. Every atom of a
// molecule shows a three-digit number, all odd or all even. Tapping an odd molecule bursts
// it; the tenth wins. Tapping an even one costs a heart, once, and it flies on; the last
// heart loses. Molecules nobody taps fly off and are removed.
//
// A molecule tapped before its numbers are aligned (its first 0.1 s) is judged on the
// tapped atom's first number, and a good tap then removes it before the alignment: the
// launches go on all the same.

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/task.h"
#include "engine/core/template_ref.h"
#include "games/MoleculeGameMain/Molecule_Script.h"
#include "src/gameutil/LifeHUD.h"
#include "src/gameutil/Randomizer.h"
#include "src/gameutil/Spawner.h"
#include "src/interface/MainGameScript.h"

namespace Games::cap4game3 {

class MoleculeGameMain : public TavroUtils::Interface::MainGameScript {
public:
    static constexpr float ALIGN_WAIT = 0.1f;

    eng::Ref<TavroUtils::GameUtil::LifeHUD> lifeHUD;
    eng::Ref<eng::AudioClip> goodFX;
    eng::Ref<eng::AudioClip> badFX;
    std::vector<eng::Ref<Spawner>> spawners;
    eng::Template stretchFX;

    float delay = 3.25f;
    int Asked = 0;
    int toAsk = 10;
    // The molecule launched last.
    eng::Ref<Molecule_Script> molecula;
    // The launcher of the last launch, and the launches so far.
    int lastSpawner = -1;
    int launches = 0;

    // Ends the game as won once toAsk good taps were made; returns the good taps so far.
    int FinallGame();

    static void describe(eng::Describe<MoleculeGameMain>& d);

    void nextRightMove(TavroUtils::Interface::RightMove& move) override;

protected:
    void start() override;

private:
    void GetValue(eng::Object& target);
    eng::Task SpawnMolecule();

    std::unique_ptr<TavroUtils::GameUtil::Randomizer> spawnRandom;
    Sfx goodFXClip, badFXClip;
};

}  // namespace Games::cap4game3
