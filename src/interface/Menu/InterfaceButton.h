#pragma once
// The base of the menus' sprite buttons: it makes its object a pointer target (a
// pointer-event source, with enter and exit reported) unless the object is a control of
// the UI toolkit, which takes the pointer by itself.

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace TavroUtils::Interface {

class InterfaceButton : public eng::Component {
public:
    static void describe(eng::Describe<InterfaceButton>&) {}

protected:
    void awake() override;
};

}  // namespace TavroUtils::Interface
