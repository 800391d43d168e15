#pragma once
// Turns its object so that its up axis points at the finger (or at a point or object),
// within optional angle limits; it can be put to sleep for a while.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace TavroUtils::GameUtil {

class LookAtMouse : public eng::Component {
public:
    bool AutoLook = true;
    bool clamp = false;
    float minAngle = 0, maxAngle = 0;

    void LookAtCoord(eng::Vec3 point);
    void LookAtObject(const eng::Object& object);
    void Sleep(float seconds);
    void WakeUp();
    bool IsSleeping() const { return _isSleeping; }

    static void describe(eng::Describe<LookAtMouse>& d) {
        d.field("AutoLook", &LookAtMouse::AutoLook)
            .field("clamp", &LookAtMouse::clamp)
            .field("minAngle", &LookAtMouse::minAngle)
            .field("maxAngle", &LookAtMouse::maxAngle);
    }

protected:
    void update() override;

private:
    eng::Task sleepFor(float seconds);
    bool _isSleeping = false;
    eng::TaskHandle sleeping_;
};

}  // namespace TavroUtils::GameUtil
