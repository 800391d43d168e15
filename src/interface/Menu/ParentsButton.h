#pragma once
// The menu's door to the parents' page: a click asks the grown-up gate (when the scene sets
// one) and, once it is passed, loads `scene` behind the loading screen.

#include <string>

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

class ParentsButton : public eng::Component {
public:
    eng::Ref<UI::GrownUpGate> gate;
    std::string scene = "Parinti";

    static void describe(eng::Describe<ParentsButton>& d) {
        d.field("gate", &ParentsButton::gate).field("scene", &ParentsButton::scene);
    }

protected:
    void start() override;

private:
    void onMouse(eng::Object& target, ::TavroUtils::Events::MouseEventType type);

    UI::GatedAction gated_;
};

}  // namespace TavroUtils::Interface
