#pragma once
// Says a menu item's name while the pointer is on it: entering the item plays the clip of
// the "VOICE" layer named like the item's object, leaving it stops that clip. An item
// without such a clip stays silent. It listens to its object's pointer-event source for
// the enter and exit.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "src/sound/AudibleSound.h"

namespace TavroUtils::Events {
enum class MouseEventType;
}

namespace TavroUtils::Interface {

class NameSayer : public eng::Component {
public:
    std::shared_ptr<Sound::AudibleSound> playingSound;

    void mouseEnter();
    void mouseExit();

    static void describe(eng::Describe<NameSayer>& d) {
        d.method("mouseEnter", &NameSayer::mouseEnter).method("mouseExit", &NameSayer::mouseExit);
    }

protected:
    void start() override;

private:
    void onMouse(eng::Object& target, ::TavroUtils::Events::MouseEventType type);
};

}  // namespace TavroUtils::Interface
