/*
 * Watches the particle effect on its object frame by frame and raises ParticleSystemDone when it
 * ends or reaches its time limit. dispatchedDone is the latch: raising sets it, a living effect
 * clears it, and awake() sets it for an effect that has not been played.
 */
#include "src/events/ParticleSystemEvent.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace TavroUtils::Events {

eng::ParticleSystem* ParticleSystemEvent::attachedParticleSystem() {
    // Looked up on first use, and again whenever the held reference is empty.
    if (!pSystem) pSystem = object().getComponent<eng::ParticleSystem>();
    return pSystem.get();
}

void ParticleSystemEvent::ResetEvent() {
    ParticleSystemDone.clear();
    dispatchedDone = false;
}

void ParticleSystemEvent::awake() {
    // Nothing is announced before an effect that waits to be played has been played.
    if (eng::ParticleSystem* ps = attachedParticleSystem(); ps && !ps->playOnAwake)
        dispatchedDone = true;
}

void ParticleSystemEvent::update() {
    eng::ParticleSystem* ps = attachedParticleSystem();
    if (!ps) return;
    if (ps->isAlive()) dispatchedDone = false;
    if (maxLifeTime != -1) {
        const float now = eng::time();
        if (startTime == 0 && !ps->isStopped()) startTime = now;
        if (now - startTime >= maxLifeTime) {
            if (!dispatchedDone) {
                ParticleSystemDone.raise(*this);
                dispatchedDone = true;
            }
            startTime = 0;
            ps->stop();
            return;
        }
    }
    // A paused effect does not count as finished, so nothing is announced until it resumes and
    // ends.
    if (!ps->isAlive() && !ps->isPaused() && !dispatchedDone) {
        ParticleSystemDone.raise(*this);
        ps->stop();
        dispatchedDone = true;
    }
}

}  // namespace TavroUtils::Events

ENG_COMPONENT(TavroUtils::Events::ParticleSystemEvent);
