#pragma once
// An effect that removes its own object, at the end of the frame in which its particle
// effect was announced done (after the other listeners heard it).

#include "src/events/ParticleSystemEvent.h"

namespace TavroUtils::Visual {

class ParticleSystemCleaner : public Events::ParticleSystemEvent {
public:
    void ResetEvent() override;

    static void describe(eng::Describe<ParticleSystemCleaner>& d) {
        d.base<Events::ParticleSystemEvent>();
    }

protected:
    void awake() override;

private:
    void onDone(Events::ParticleSystemEvent& sender);
    eng::Task removeAtEndOfFrame();
};

}  // namespace TavroUtils::Visual
