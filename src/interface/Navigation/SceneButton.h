#pragma once
// A sprite button that opens a scene through the navigator: once, and not while another
// load is under way.

#include <string>

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace eng {
class Object;
}

namespace TavroUtils::Events {
enum class MouseEventType;
}

namespace TavroUtils::Interface::Navigation {

class SceneButton : public eng::Component {
public:
    std::string sceneName;

    static void describe(eng::Describe<SceneButton>& d) {
        d.field("sceneName", &SceneButton::sceneName);
    }

protected:
    void start() override;

private:
    void onMouse(eng::Object& target, ::TavroUtils::Events::MouseEventType type);

    bool opened = false;
};

}  // namespace TavroUtils::Interface::Navigation
