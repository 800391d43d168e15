#pragma once
// A short-lived effect object that removes itself, at the end of the frame, when its Done
// is raised (from a tween's completion or an animation step set up with the scene).

#include "src/events/ArbitraryEvent.h"

namespace TavroUtils::Visual {

class TweenCleaner : public Events::ArbitraryEvent {
public:
    static void describe(eng::Describe<TweenCleaner>& d) { d.base<Events::ArbitraryEvent>(); }

protected:
    void awake() override;

private:
    eng::Task removeAtEndOfFrame();
};

}  // namespace TavroUtils::Visual
