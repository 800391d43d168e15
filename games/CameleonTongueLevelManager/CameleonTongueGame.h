#pragma once
// One level of the chameleon tongue game: it carries the level's sound requests and its
// end. Sound requests: 0 bad, 1 good (level won), 2 a click.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/kept_blocks.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/template_ref.h"

namespace TavroUtils::Events {
class ParticleSystemEvent;
}

namespace Games::cap6game2 {

class CameleonTongueGame : public eng::Component {
public:
    eng::Event<void(int)> LevelDone;
    eng::Event<void(int)> DoSound;
    // A particle effect whose ParticleSystemEvent tells when it has ended.
    eng::Template goodEffectTemplate;

    void MakeSound(int index) { DoSound.raise(index); }
    // The chameleon's head once it has eaten the disc: what the good sound is about.
    eng::Ref<eng::Object> judged;
    // The tongue caught a piece that it pulls (wood or the disc): the child made a move.
    eng::Event<void()> Caught;
    void caughtPiece(eng::Object& piece);
    bool wasCaught(const eng::Object& piece) const;
    // Spawns the good effect there; LevelDone(0) follows once it has ended.
    void EndLevel(eng::Vec3 goodEffectPosition);

    static void describe(eng::Describe<CameleonTongueGame>& d);

private:
    eng::KeptVector<eng::Ref<eng::Object>> caught_;
    void onEffectDone(TavroUtils::Events::ParticleSystemEvent& effect);
};

}  // namespace Games::cap6game2
