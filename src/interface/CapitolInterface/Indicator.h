#pragma once
// What marks the highlighted element of the chapter screen; told each time it changes.

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace TavroUtils::Interface::CapitolInterface {

class Element;

class Indicator : public eng::Component {
public:
    virtual void UpdateIndicator(Element& interfaceElement) = 0;

    static void describe(eng::Describe<Indicator>&) {}
};

}  // namespace TavroUtils::Interface::CapitolInterface
