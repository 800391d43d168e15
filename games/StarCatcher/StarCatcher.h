#pragma once
// The bonus game of the characters chapter: a rocket on the grass, moved by two arrows and
// sent up by a jump button (all bound in the scene), catches the stars that hang in the
// sky. Each star caught fills a step of the frame's progress row; all of them win. It
// cannot be lost.

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/task.h"
#include "engine/physics/collider2d.h"
#include "src/characters/RocketChar.h"
#include "src/interface/MainGameScript.h"

namespace Games::cap6game8 {

class StarCatcher : public TavroUtils::Interface::MainGameScript {
public:
    static constexpr float WIN_DELAY = 1.2f;

    eng::Ref<TavroUtils::Characters::RocketChar> rocket;
    std::vector<eng::Ref<eng::Object>> stars;
    // The pieces the child presses; each answers with the click.
    std::vector<eng::Ref<eng::Object>> buttons;
    eng::Template catchEffect;
    eng::Ref<eng::AudioClip> goodFX;
    eng::Ref<eng::AudioClip> clickFX;
    eng::Ref<eng::AudioClip> winFX;

    int caught = 0;

    static void describe(eng::Describe<StarCatcher>& d);

    void nextRightMove(TavroUtils::Interface::RightMove& move) override;

protected:
    void start() override;

private:
    // The button of the next right move: the arrow towards a star left, held for `held`
    // seconds, or the jump once the rocket stands under it; null when no star is left.
    eng::Object* nextButton(float& held) const;
    void onTriggered(TavroUtils::Characters::RocketChar& who, eng::Collider2D& other);
    eng::Task winSoon();

    Sfx good, click, fanfare;
};

}  // namespace Games::cap6game8
