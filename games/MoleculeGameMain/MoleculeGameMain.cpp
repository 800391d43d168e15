/*
 * Runs the game on one endless task and the taps it sets up. Each round launches a molecule, hangs
 * a tap handler on its atoms and, after a short wait, redraws numbers until the atoms share one
 * parity. GetValue judges a tap by the tapped atom's own number and keeps the outcome in Asked,
 * the hearts and tappedWrong. start has to prepare the spawners and the random chooser before it
 * starts the task, because the first round uses both.
 */
#include "games/MoleculeGameMain/MoleculeGameMain.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "src/events/MouseEventSystem.h"
#include "src/gameutil/RandomizerRules/SemiRandom.h"

namespace Games::cap4game3 {

using TavroUtils::Events::MouseEventSystem;
using TavroUtils::Events::MouseEventType;
using TavroUtils::GameUtil::Randomizer;

void MoleculeGameMain::describe(eng::Describe<MoleculeGameMain>& d) {
    d.field("lifeHUD", &MoleculeGameMain::lifeHUD)
        .field("goodFX", &MoleculeGameMain::goodFX)
        .field("badFX", &MoleculeGameMain::badFX)
        .field("spawners", &MoleculeGameMain::spawners)
        .field("stretchFX", &MoleculeGameMain::stretchFX);
}

void MoleculeGameMain::start() {
    resetSounds();
    goodFXClip = addSfx(goodFX);
    badFXClip = addSfx(badFX);
    judgeSounds(goodFXClip, badFXClip);
    progress(0, toAsk);
    for (const eng::Ref<Spawner>& s : spawners)
        if (s) s->Init();
    spawnRandom = std::make_unique<Randomizer>(
        Randomizer::CreateRandomizer<TavroUtils::GameUtil::RandomizerRules::SemiRandom>(spawners,
                                                                                        false));
    startTask(SpawnMolecule());
}

eng::Task MoleculeGameMain::SpawnMolecule() {
    for (;;) {
        lastSpawner = spawnRandom->getRandom(false);
        ++launches;
        eng::Object* launched = spawners[static_cast<std::size_t>(lastSpawner)]->SpawnWaves();
        // When nothing was launched, the round is only waited out and the next one follows.
        molecula = launched ? launched->getComponent<Molecule_Script>() : nullptr;
        if (molecula)
            for (const eng::Ref<Atom>& a : molecula->atom)
                if (a)
                    a->object().addComponent<MouseEventSystem>().MouseEvent.add(
                        *this, [this](eng::Object& atom, MouseEventType type) {
                            if (type == MouseEventType::CLICK) GetValue(atom);
                        });
        co_await eng::wait(ALIGN_WAIT);

        // A molecule burst in its first 0.1 s has no numbers left to align.
        if (molecula && !molecula->atom.empty() && molecula->atom[0]) {
            // The first atom keeps its number and sets the parity. With 347 first, a second atom
            // of 512 is redrawn until it is odd, while one of 129 stays as it is.
            const auto& atoms = molecula->atom;
            const int parity = atoms[0]->nr % 2;
            atoms[0]->setSprites();
            for (std::size_t i = 1; i < atoms.size(); ++i) {
                if (!atoms[i]) continue;
                while (atoms[i]->nr % 2 != parity) atoms[i]->GetNumber();
                atoms[i]->setSprites();
            }
        }
        co_await eng::wait(delay);
    }
}

void MoleculeGameMain::GetValue(eng::Object& target) {
    if (gameIsDead || !target.parent()) return;
    auto* molecule = target.parent()->getComponent<Molecule_Script>();
    auto* atom = target.getComponent<Atom>();
    // A burst molecule may still be on its way out when another of its atoms is tapped; without
    // the isDestroying test it could score twice.
    if (!molecule || !atom || molecule->object().isDestroying()) return;
    if (molecule->tappedWrong) {
        click();  // already paid for
        return;
    }
    if (atom->nr % 2 == 1) {
        usefulTap();
        showRight(&molecule->object());
        ++Asked;
        progress(Asked, toAsk);
        if (stretchFX) eng::instantiate(stretchFX, molecule->transform().position());
        eng::destroy(molecule->object());
        FinallGame();
        return;
    }
    eng::log::info("Bad Click");
    molecule->tappedWrong = true;
    showWrong(&target);
    // With no lifeHUD the count is 0, so the first wrong tap loses.
    const int left = lifeHUD ? lifeHUD->decreaseLifes() : 0;
    if (left == 0) {
        eng::log::info("END GAME BAD");
        die(0);
    }
}

// Called after each good tap: with toAsk at 10, the ninth returns 9 and ends nothing.
int MoleculeGameMain::FinallGame() {
    if (Asked < toAsk) return Asked;
    eng::log::info("THE GAME IS END");
    // The last molecule's burst is seen first.
    winAfter(1);
    return Asked;
}

}  // namespace Games::cap4game3

ENG_COMPONENT(Games::cap4game3::MoleculeGameMain);
