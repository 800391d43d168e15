/*
 * Each SpawnWaves draws one template index, copies that template here and hands the copy to Geom
 * when a target is set.
 */
#include "src/gameutil/Spawner.h"

#include "engine/core/engine.h"
#include "src/visual/Geom.h"

void Spawner::Init() {
    spawner = std::make_unique<TavroUtils::GameUtil::Randomizer>(spawnTemplates, false);
}

eng::Object* Spawner::SpawnWaves() {
    if (!spawner) Init();
    // The randomizer has autoReset off, so getRandom would throw once every template was used;
    // this reset starts the next round first.
    if (!spawner->randomRule->hasNumbersLeft()) spawner->randomRule->Reset();
    const int index = spawner->getRandom(false);
    const eng::Vec3 at = transform().position();
    eng::Object& copy = eng::instantiate(spawnTemplates[static_cast<std::size_t>(index)], at);
    copy.transform().setRotation(eng::Quat::identity());
    if (goToThisPositions)
        TavroUtils::Visual::Geom::launchObj(copy, at, goToThisPositions->transform().position(),
                                            LauchForce);
    return &copy;
}

ENG_COMPONENT(Spawner);
