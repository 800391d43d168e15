#pragma once
// Slides a control between a visible and a hidden place at a constant speed: Show(s) and
// Hide(s) cover the whole distance between the two places in s seconds, linearly, from
// wherever the control is. A UI element moves its anchored position (x and y), any other
// object its world position.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/tween/tween.h"
#include "src/visual/TimeCalculator.h"

namespace TavroUtils::Interface::Video {

class VideoControlElement : public eng::Component {
public:
    eng::Vec3 visiblePosition;
    eng::Vec3 hiddenPosition;
    bool showing = true;

    void Show(float speed);
    void Hide(float speed);

    static void describe(eng::Describe<VideoControlElement>& d) {
        d.field("visiblePosition", &VideoControlElement::visiblePosition)
            .field("hiddenPosition", &VideoControlElement::hiddenPosition)
            .field("showing", &VideoControlElement::showing);
    }

private:
    void moveTo(eng::Vec3 target, float speed);

    eng::Tween move;
    std::unique_ptr<Visual::TimeCalculator> timeCalculator;
};

}  // namespace TavroUtils::Interface::Video
