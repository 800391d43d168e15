/*
 * Repeats a linear grow-and-shrink tween on the object's scale. The task in `routine` times the
 * halves, `current` is the tween of the running half, and both must be stopped together.
 */
#include "src/interface/Menu/ScalePulser.h"

#include "engine/core/transform.h"

namespace TavroUtils::Interface {

void ScalePulser::awake() {
    // Taken before any pulse starts, since every later target is computed from it.
    restScale = transform().localScale();
}

void ScalePulser::start() {
    if (pulseOnStart) startPulsating();
}

void ScalePulser::startPulsating(eng::Vec3 amount, float duration) {
    // One routine at a time: a second start would otherwise run two pulses against each
    // other.
    stopTask(routine);
    current.kill();
    // Set before the task starts, because pulse() loops only while it is true.
    _isShaking = true;
    routine = startTask(pulse(amount, duration));
}

void ScalePulser::endPulsating() {
    if (_isShaking) {
        current.kill();
        stopTask(routine);
        _isShaking = false;
    }
    // Runs even when no pulse is active, so any other scale is also put back to rest.
    transform().setLocalScale(restScale);
}

eng::Task ScalePulser::pulse(eng::Vec3 amount, float duration) {
    // With the defaults, a rest scale of (1, 1, 1) goes to (1.1, 1.1, 1) in 0.5 s and back in 0.5
    // s. Targets are absolute, so repeated pulses do not drift.
    const float half = duration / 2;
    while (_isShaking) {
        current = eng::tween::scale(object(), restScale + amount, half).setEase(eng::Ease::Linear);
        co_await eng::wait(half);
        current = eng::tween::scale(object(), restScale, half).setEase(eng::Ease::Linear);
        co_await eng::wait(half);
    }
}

}  // namespace TavroUtils::Interface

ENG_COMPONENT(TavroUtils::Interface::ScalePulser);
