/*
 * Show and Hide only record the wanted state and pick a target; moveTo does the sliding for both.
 * It stops the running tween, works out a duration from the control's present place, and starts a
 * new tween through the rectangle, if there is one, or else the object.
 */
#include "src/interface/Video/VideoControlElement.h"

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace TavroUtils::Interface::Video {

void VideoControlElement::Show(float speed) {
    showing = true;
    moveTo(visiblePosition, speed);
}

void VideoControlElement::Hide(float speed) {
    showing = false;
    moveTo(hiddenPosition, speed);
}

void VideoControlElement::moveTo(eng::Vec3 target, float speed) {
    // Stopped first, so that a Hide during a Show does not leave two tweens writing the same
    // position.
    move.kill();
    timeCalculator =
        std::make_unique<Visual::TimeCalculator>(visiblePosition, hiddenPosition, speed);
    eng::Object& self = object();
    auto* rect = self.getComponent<eng::ui::RectTransform>();
    const eng::Vec2 anchored = rect ? rect->anchoredPosition() : eng::Vec2{};
    // Measured from where the control is now: called halfway with a `speed` of 2, the remaining
    // half takes 1 second, not 2.
    const eng::Vec3 from = rect ? eng::Vec3{anchored.x, anchored.y, 0} : transform().position();
    const eng::Vec3 to = rect ? eng::Vec3{target.x, target.y, 0} : target;
    // Two places that coincide leave no distance to measure a speed by: the move is instant.
    const float seconds = timeCalculator->Distance() > 0 ? timeCalculator->calcTime(from, to) : 0;
    if (!rect) {
        move = eng::tween::move(self, to, seconds);
    } else {
        // The tween ends with the object, and so does its rectangle.
        move = eng::tween::to(
            &self,
            [rect] {
                const eng::Vec2 p = rect->anchoredPosition();
                return eng::Vec3{p.x, p.y, 0};
            },
            [rect](eng::Vec3 p) {
                rect->setAnchoredPosition({p.x, p.y});
            },
            to, seconds);
    }
    move.setEase(eng::Ease::Linear);
}

}  // namespace TavroUtils::Interface::Video

ENG_COMPONENT(TavroUtils::Interface::Video::VideoControlElement);
