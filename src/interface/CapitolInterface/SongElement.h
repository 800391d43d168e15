#pragma once
// The song element of a chapter page: a tap opens the song player on the page's song. It
// is no playlist element, so the chapter screen neither highlights nor starts it.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace eng {
class Object;
}

namespace TavroUtils::Events {
enum class MouseEventType;
}

namespace TavroUtils::Interface::CapitolInterface {

class SongElement : public eng::Component {
public:
    static constexpr const char* PLAYER_SCENE = "AudioPlayer";

    // The song number the player plays ("Songs/cap" + song).
    std::int32_t song = 1;

    static void describe(eng::Describe<SongElement>& d) { d.field("song", &SongElement::song); }

protected:
    void start() override;

private:
    void onMouse(eng::Object& target, ::TavroUtils::Events::MouseEventType type);

    bool opened = false;
};

}  // namespace TavroUtils::Interface::CapitolInterface
