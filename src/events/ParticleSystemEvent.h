#pragma once
// Announces when the particle effect on its object has finished, or has run for
// maxLifeTime seconds. It re-arms whenever the effect is alive again, so a replayed effect
// is announced again.

#include "engine/anim/particle_system.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/registry.h"

namespace TavroUtils::Events {

class ParticleSystemEvent;
using ParticlySystemDoneDelegate = void(ParticleSystemEvent& sender);

class ParticleSystemEvent : public eng::Component {
public:
    eng::Event<ParticlySystemDoneDelegate> ParticleSystemDone;
    // -1: no time limit.
    float maxLifeTime = -1;

    eng::ParticleSystem* attachedParticleSystem();
    // Drops every listener and re-arms, so the component can serve a new run.
    virtual void ResetEvent();

    static void describe(eng::Describe<ParticleSystemEvent>& d) {
        d.field("maxLifeTime", &ParticleSystemEvent::maxLifeTime);
    }

protected:
    void awake() override;
    void update() override;

    float startTime = 0;
    bool dispatchedDone = false;

private:
    eng::Ref<eng::ParticleSystem> pSystem;
};

}  // namespace TavroUtils::Events
