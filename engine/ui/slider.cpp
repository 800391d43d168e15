/*
 * Keeps a slider's value within its limits and mirrors it in the anchors of the fill and handle.
 * Changes made by code go through set(), which stores and shows the value before raising the
 * event, so listeners see the new state.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"

namespace eng::ui {

ENG_COMPONENT(Slider);

float Slider::constrained(float v) const {
    // Sorted because the limits may be reversed, and std::clamp needs low before high.
    const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = std::clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::setValue(float v) {
    set(v, true);
}

void Slider::setValueWithoutNotify(float v) {
    set(v, false);
}

void Slider::set(float v, bool notify) {
    v = constrained(v);
    const bool changed = v != value_;
    value_ = v;
    showValue();
    if (changed && notify) onValueChanged.raise(value_);
}

void Slider::setMinValue(float v) {
    minValue_ = v;
    // Fits the current value to the new limit, raising onValueChanged if that moves it.
    setValue(value_);
}

void Slider::setMaxValue(float v) {
    maxValue_ = v;
    setValue(value_);
}

void Slider::setWholeNumbers(bool on) {
    wholeNumbers_ = on;
    setValue(value_);
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. Reversed ones work: 7.5 between 10 and 0 gives -2.5 / -10
    // = 0.25.
    return maxValue_ == minValue_ ? 0.0f : clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::start() {
    // Fits the initial value without raising onValueChanged.
    value_ = constrained(value_);
    showValue();
}

void Slider::showValue() {
    const float f = normalizedValue();
    // Only the right anchor moves, so the fill stretches; the handle gets both anchors and travels
    // without stretching.
    if (RectTransform* fill = fillRect_.get()) fill->setAnchorMax({f, fill->anchorMax().y});
    if (RectTransform* handle = handleRect_.get()) {
        handle->setAnchorMin({f, handle->anchorMin().y});
        handle->setAnchorMax({f, handle->anchorMax().y});
    }
}

void Slider::valueFromPointer(Vec2 at) {
    const RectTransform* rt = object().getComponent<RectTransform>();
    if (!rt) return;
    const Rect r = rt->screenRect();
    // A pointer at x = 150 over a slider from 100 to 300 gives 0.25; a zero width is skipped to
    // avoid dividing by it.
    if (r.width > 0) setNormalizedValue((at.x - r.x) / r.width);
}

void Slider::pointerDown(Vec2 at) {
    Selectable::pointerDown(at);
    valueFromPointer(at);
}

void Slider::drag(Vec2 at) {
    valueFromPointer(at);
}

}  // namespace eng::ui
