/*
 * Subscribes onDone to ParticleSystemDone at wake and again after each ResetEvent(); onDone starts
 * a task that destroys the object.
 */
#include "src/visual/ParticleSystemCleaner.h"

#include "engine/core/engine.h"

namespace TavroUtils::Visual {

void ParticleSystemCleaner::awake() {
    ParticleSystemEvent::awake();
    ParticleSystemDone.add(this, &ParticleSystemCleaner::onDone);
}

void ParticleSystemCleaner::ResetEvent() {
    ParticleSystemEvent::ResetEvent();
    ParticleSystemDone.add(this, &ParticleSystemCleaner::onDone);
}

void ParticleSystemCleaner::onDone(Events::ParticleSystemEvent&) {
    startTask(removeAtEndOfFrame());
}

eng::Task ParticleSystemCleaner::removeAtEndOfFrame() {
    // The wait keeps the object alive while the event that started this task is still being
    // raised.
    co_await eng::endOfFrame();
    eng::destroy(object());
}

}  // namespace TavroUtils::Visual

ENG_COMPONENT(TavroUtils::Visual::ParticleSystemCleaner);
