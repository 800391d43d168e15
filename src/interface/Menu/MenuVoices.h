#pragma once
// Registers the spoken names of a menu's items on the "VOICE" layer when the scene wakes,
// so that each item's NameSayer finds the clip named like the item.

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace TavroUtils::Interface {

class MenuVoices : public eng::Component {
public:
    std::vector<eng::Ref<eng::AudioClip>> clips;

    static void describe(eng::Describe<MenuVoices>& d) { d.field("clips", &MenuVoices::clips); }

protected:
    void awake() override;
};

}  // namespace TavroUtils::Interface
