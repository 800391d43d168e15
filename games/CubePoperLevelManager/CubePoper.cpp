/*
 * Turns taps on blocks and the resting state of a physics body into one verdict per level copy.
 * Taps arrive through the blocks' mouse events, while the verdict is polled every frame; both
 * paths are gated by canClick, which start opens and the verdict shuts for good. From then on the
 * code just raises events, and the listener decides what follows.
 */
#include "games/CubePoperLevelManager/CubePoper.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "src/events/MouseEventSystem.h"
#include "src/events/ParticleSystemEvent.h"

namespace Games::cap6game5 {

using TavroUtils::Events::MouseEventSystem;
using TavroUtils::Events::MouseEventType;

void CubePoper::describe(eng::Describe<CubePoper>& d) {
    d.field("goodEffectTemplate", &CubePoper::goodEffectTemplate)
        .field("poofEffectTemplate", &CubePoper::poofEffectTemplate)
        .field("cubesToClick", &CubePoper::cubesToClick)
        .field("solution", &CubePoper::solution)
        .field("mainCube", &CubePoper::mainCube)
        .field("mainCubeBody", &CubePoper::mainCubeBody)
        .field("finishCubeCollider", &CubePoper::finishCubeCollider)
        .field("bgCollider", &CubePoper::bgCollider)
        .field("canClick", &CubePoper::canClick);
}

void CubePoper::start() {
    for (const auto& block : cubesToClick)
        if (block)
            block->getOrAddComponent<MouseEventSystem>().MouseEvent.add(this, &CubePoper::onBlock);
    canClick = true;
}

void CubePoper::onBlock(eng::Object& block, MouseEventType type) {
    if (type != MouseEventType::CLICK) return;
    if (!canClick) {
        DoSound.raise(SOUND_TAPPED);
        return;
    }
    // Unhooked before the block is destroyed, so a further click on it cannot pop it twice.
    if (auto* listener = block.getComponent<MouseEventSystem>())
        listener->MouseEvent.remove(this, &CubePoper::onBlock);
    if (poofEffectTemplate)
        eng::engine().instantiate(poofEffectTemplate, block.transform().position(), &object());
    DoSound.raise(2);
    // Order is not checked here: a solution block popped out of turn raises RightPop too.
    for (const eng::Ref<eng::Object>& right : solution)
        if (right.get() == &block) RightPop.raise();
    eng::engine().destroy(block);
}

void CubePoper::update() {
    // A cube asleep on blocks touches neither collider below, so nothing is decided and polling
    // goes on. The finish is tested first, so a cube touching both wins.
    if (!canClick || !mainCubeBody || !mainCubeBody->isAsleep()) return;
    if (finishCubeCollider && mainCubeBody->isTouching(*finishCubeCollider)) {
        canClick = false;
        if (mainCube) mainCube->setCurrentChildIndex(eng::random().range(3, 4));
        // Set before DoSound is raised, because the level manager's sound handler reads judged to
        // know which face to show as right or wrong.
        judged = mainCube ? mainCube->CurrentChild() : nullptr;
        DoSound.raise(1);
        eng::log::info("END LEVEL GOOD");
        const eng::Vec3 at =
            mainCube ? mainCube->transform().position() : mainCubeBody->transform().position();
        if (!goodEffectTemplate) {
            startTask(levelDoneIn(1, 0));
            return;
        }
        eng::Object& effect = eng::engine().instantiate(goodEffectTemplate, at, &object());
        if (auto* done = effect.getComponent<TavroUtils::Events::ParticleSystemEvent>())
            done->ParticleSystemDone.add(
                *this, [this](TavroUtils::Events::ParticleSystemEvent&) { LevelDone.raise(0); });
        return;
    }
    if (bgCollider && mainCubeBody->isTouching(*bgCollider)) {
        canClick = false;
        if (mainCube) mainCube->setCurrentChildIndex(eng::random().range(1, 2));
        judged = mainCube ? mainCube->CurrentChild() : nullptr;
        DoSound.raise(0);
        eng::log::info("GROUND HIT, RESET");
        startTask(levelDoneIn(2, 1));
    }
}

// Raising LevelDone is the last step, since the manager answers it by replacing this level copy.
eng::Task CubePoper::levelDoneIn(float seconds, int index) {
    co_await eng::wait(seconds);
    LevelDone.raise(index);
}

}  // namespace Games::cap6game5

ENG_COMPONENT(Games::cap6game5::CubePoper);
