#pragma once
// Copies its templates in turn, in a random order without repeats until all were used,
// at its own position, and launches each copy towards a target.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/template_ref.h"
#include "src/gameutil/Randomizer.h"

class Spawner : public eng::Component {
public:
    std::vector<eng::Template> spawnTemplates;
    eng::Ref<eng::Object> goToThisPositions;
    float LauchForce = 0;
    float spawnWait = 0, startWait = 0;
    std::unique_ptr<TavroUtils::GameUtil::Randomizer> spawner;

    void Init();
    eng::Object* SpawnWaves();

    static void describe(eng::Describe<Spawner>& d) {
        d.field("spawnTemplates", &Spawner::spawnTemplates)
            .field("goToThisPositions", &Spawner::goToThisPositions)
            .field("LauchForce", &Spawner::LauchForce)
            .field("spawnWait", &Spawner::spawnWait)
            .field("startWait", &Spawner::startWait);
    }
};
