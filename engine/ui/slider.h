#pragma once
// A value between `minValue` and `maxValue` (whole numbers only with `wholeNumbers`),
// set by pressing and dragging along the slider's rectangle from left to right. The fill
// rectangle's right anchor and the handle's anchors follow the value. onValueChanged is
// raised with the new value whenever it changes; setValueWithoutNotify() changes it
// silently.

#include "engine/core/event.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace eng::ui {

class Slider : public Selectable {
public:
    float value() const { return value_; }
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float minValue() const { return minValue_; }
    void setMinValue(float v);
    float maxValue() const { return maxValue_; }
    void setMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool on);
    // The value as a fraction of the range.
    float normalizedValue() const;
    void setNormalizedValue(float f) { setValue(lerp(minValue_, maxValue_, clamp01(f))); }

    RectTransform* fillRect() const { return fillRect_.get(); }
    void setFillRect(RectTransform* r) { fillRect_ = r; }
    RectTransform* handleRect() const { return handleRect_.get(); }
    void setHandleRect(RectTransform* r) { handleRect_ = r; }

    Event<void(float)> onValueChanged;

    void pointerDown(Vec2 at) override;
    void drag(Vec2 at) override;

    static void describe(Describe<Slider>& d) {
        d.base<Selectable>()
            .field("minValue", &Slider::minValue_)
            .field("maxValue", &Slider::maxValue_)
            .field("value", &Slider::value_)
            .field("wholeNumbers", &Slider::wholeNumbers_)
            .field("fillRect", &Slider::fillRect_)
            .field("handleRect", &Slider::handleRect_);
    }

protected:
    void start() override;

private:
    float constrained(float v) const;
    void set(float v, bool notify);
    void showValue();
    void valueFromPointer(Vec2 at);

    float minValue_ = 0;
    float maxValue_ = 1;
    float value_ = 0;
    bool wholeNumbers_ = false;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
};

}  // namespace eng::ui
