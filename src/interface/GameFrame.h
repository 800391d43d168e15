#pragma once
// The frame every game scene starts from (templates/GameFrame.json): camera, backdrop,
// hearts, title and close button. It shows the game's `title` and says it aloud, since
// most children who play do not read yet: when the game starts, and again when the title
// is tapped. The spoken title is "sounds/titles/" + scene + ".wav" (tools/make-sounds makes
// it from the title), played on the "VOICE" layer at the stored voice volume; a scene
// without its clip warns once and stays silent.
//
//   { "name": "GameFrame", "template": "templates/GameFrame.json",
//     "overrides": { "title": "Împărțim printre stele!",
//                    "background": "sprites/games/cap1game1/space.svg" } }

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/task.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "src/sound/AudibleSound.h"
#include "src/sound/SoundClip.h"

namespace TavroUtils::Events {
enum class MouseEventType;
}

namespace TavroUtils::Interface {

class GameFrame : public eng::Component {
public:
    // Set per game.
    std::string title;
    eng::Ref<eng::Sprite> background;
    eng::Color titleColor = eng::Color::white();
    // Set in the template: where the title and the backdrop are drawn.
    eng::Ref<eng::WorldText> titleText;
    eng::Ref<eng::SpriteRenderer> backdrop;

    // The title's clip for `scene`.
    static std::string voicePath(const std::string& scene);

    // Says the title from its start, stopping a saying under way; silent without a clip.
    void sayTitle();
    // How long the spoken title lasts; 0 without a clip.
    float titleSeconds() const { return voice ? voice->length() : 0; }

    static void describe(eng::Describe<GameFrame>& d) {
        d.field("title", &GameFrame::title)
            .field("background", &GameFrame::background)
            .field("titleColor", &GameFrame::titleColor)
            .field("titleText", &GameFrame::titleText)
            .field("backdrop", &GameFrame::backdrop)
            .method("sayTitle", &GameFrame::sayTitle);
    }

protected:
    void awake() override;
    void start() override;

private:
    void onTitleMouse(eng::Object& target, ::TavroUtils::Events::MouseEventType type);
    // After the first frame's start(), where games reset the sound manager.
    eng::Task sayAtStart();

    eng::Ref<eng::AudioClip> voice;
    std::shared_ptr<Sound::SoundClip> spoken;
    std::shared_ptr<Sound::AudibleSound> saying;
};

}  // namespace TavroUtils::Interface
