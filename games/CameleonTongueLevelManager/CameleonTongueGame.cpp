/*
 * Passes the level's events on to its listener and delays the end until the winning effect has
 * played. EndLevel spawns the effect and subscribes to it, and onEffectDone then raises LevelDone.
 */
#include "games/CameleonTongueLevelManager/CameleonTongueGame.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "src/events/ParticleSystemEvent.h"

namespace Games::cap6game2 {

void CameleonTongueGame::describe(eng::Describe<CameleonTongueGame>& d) {
    d.field("goodEffectTemplate", &CameleonTongueGame::goodEffectTemplate);
}

// Call it once for each level, since every call spawns another effect and leads to another
// LevelDone.
void CameleonTongueGame::EndLevel(eng::Vec3 goodEffectPosition) {
    eng::Object& effect = engine().instantiate(goodEffectTemplate, goodEffectPosition);
    auto* done = effect.getComponent<TavroUtils::Events::ParticleSystemEvent>();
    if (!done) {
        // An effect that cannot tell its end would hold the level forever.
        eng::log::error("The good effect has no ParticleSystemEvent; the level ends at once");
        LevelDone.raise(0);
        return;
    }
    done->ParticleSystemDone.add(this, &CameleonTongueGame::onEffectDone);
}

// Zero reports a win, the only result this level has.
void CameleonTongueGame::onEffectDone(TavroUtils::Events::ParticleSystemEvent&) {
    LevelDone.raise(0);
}

}  // namespace Games::cap6game2

ENG_COMPONENT(Games::cap6game2::CameleonTongueGame);
