#pragma once
// The bat of night golf: dragged, it turns round its pivot to point at the finger; let
// go, it tells the game. Every press clicks, but only a press that began while the bat
// could be turned (the question open) is followed: a press during the swing or the shot
// turns nothing, and its release starts no second swing. A release that was not a drag
// (the finger moved less than MIN_DRAG from where it pressed) is no shot.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/physics/pointer_listener.h"

namespace Games::cap6game4 {

class GolfInTheNight;

class BaseballController : public eng::Component, public eng::PointerListener2D {
public:
    eng::Ref<GolfInTheNight> mainScript;
    eng::Vec3 mousePos;
    // World units the finger must move from its press for the release to swing.
    static constexpr float MIN_DRAG = 0.3f;

    void onPointerPress(const eng::PointerEvent2D& event) override;
    void onPointerDrag(const eng::PointerEvent2D& event) override;
    void onPointerRelease(const eng::PointerEvent2D& event) override;

    static void describe(eng::Describe<BaseballController>& d);

private:
    bool pressedWhileOpen_ = false;
    bool dragged_ = false;
    eng::Vec2 pressedAt_{};
};

}  // namespace Games::cap6game4
