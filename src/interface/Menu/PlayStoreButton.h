#pragma once
// Opens the maker's page in the app store, the product's "storeUrl"
// (content/project.json), in the system's browser on a click. With a gate set, a grown-up
// passes it first.

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "src/interface/UI/GrownUpGate.h"

namespace eng {
class Object;
}

namespace TavroUtils::Events {
enum class MouseEventType;
}

namespace TavroUtils::Interface {

class PlayStoreButton : public eng::Component {
public:
    eng::Ref<UI::GrownUpGate> gate;

    static void describe(eng::Describe<PlayStoreButton>& d) {
        d.field("gate", &PlayStoreButton::gate);
    }

protected:
    void start() override;

private:
    void onMouse(eng::Object& target, ::TavroUtils::Events::MouseEventType type);

    UI::GatedAction gated_;
};

}  // namespace TavroUtils::Interface
