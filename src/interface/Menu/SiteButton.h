#pragma once
// Opens the product's web page in the system's browser on a click. The address is `url`
// when the scene sets one, otherwise the product's "siteUrl" (content/project.json). With a
// gate set, a grown-up passes it first.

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

class SiteButton : public eng::Component {
public:
    std::string url;
    eng::Ref<UI::GrownUpGate> gate;

    static void describe(eng::Describe<SiteButton>& d) {
        d.field("url", &SiteButton::url).field("gate", &SiteButton::gate);
    }

protected:
    void start() override;

private:
    void onMouse(eng::Object& target, ::TavroUtils::Events::MouseEventType type);

    UI::GatedAction gated_;
};

}  // namespace TavroUtils::Interface
