#pragma once
// Makes its object breathe: the scale grows by an amount and comes back, again and again,
// until endPulsating(). With pulseOnStart it begins with the defaults when it starts, as
// the menu's auto-play button does.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/core/task.h"
#include "engine/tween/tween.h"

namespace TavroUtils::Interface {

class ScalePulser : public eng::Component {
public:
    float defaultDuration = 1;
    eng::Vec3 defaultScaleAmount{0.1f, 0.1f, 0};
    bool pulseOnStart = false;

    bool isShaking() const { return _isShaking; }

    // One pulse (out and back) lasts `duration`; a pulse already running is replaced.
    void startPulsating(eng::Vec3 amount, float duration);
    void startPulsating() { startPulsating(defaultScaleAmount, defaultDuration); }
    // Back to the rest scale at once.
    void endPulsating();

    static void describe(eng::Describe<ScalePulser>& d) {
        d.field("defaultDuration", &ScalePulser::defaultDuration)
            .field("defaultScaleAmount", &ScalePulser::defaultScaleAmount)
            .field("pulseOnStart", &ScalePulser::pulseOnStart)
            .method("startPulsating",
                    static_cast<void (ScalePulser::*)()>(&ScalePulser::startPulsating))
            .method("endPulsating", &ScalePulser::endPulsating);
    }

protected:
    void awake() override;
    void start() override;

private:
    eng::Task pulse(eng::Vec3 amount, float duration);

    eng::Vec3 restScale{1, 1, 1};
    bool _isShaking = false;
    eng::Tween current;
    eng::TaskHandle routine;
};

}  // namespace TavroUtils::Interface
