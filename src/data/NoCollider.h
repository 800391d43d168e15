#pragma once
// Switches off every 2D collider of its own object when it is first enabled, so that
// pointer hit-tests pass through the object.

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace TavroUtils::Interface::Android {

class NoCollider : public eng::Component {
public:
    static void describe(eng::Describe<NoCollider>&) {}

protected:
    void onEnable() override;

private:
    bool done = false;
};

}  // namespace TavroUtils::Interface::Android
