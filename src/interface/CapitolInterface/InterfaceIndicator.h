#pragma once
// The indicator with two looks: indicators[0] for a lesson, indicators[1] for a game.

#include <array>

#include "engine/core/object.h"
#include "src/interface/CapitolInterface/Indicator.h"

namespace TavroUtils::Interface::CapitolInterface {

class InterfaceIndicator : public Indicator {
public:
    std::array<eng::Ref<eng::Object>, 2> indicators;

    void UpdateIndicator(Element& interfaceElement) override;

    static void describe(eng::Describe<InterfaceIndicator>& d) {
        d.base<Indicator>().field("indicators", &InterfaceIndicator::indicators);
    }
};

}  // namespace TavroUtils::Interface::CapitolInterface
