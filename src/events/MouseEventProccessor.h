#pragma once
// Hit-tests the pointer against the 2D colliders once per frame, while the screen is
// touched, and tells the listening components of the single topmost listening object
// what happened: DOWN, UP and CLICK; with captureMouseMouveEvents also PRESSED, ENTER,
// OVER and EXIT. One per scene, on the object "MOUSE_EVENT_PROCCESSOR".

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "src/events/IMouseEventSystem.h"

namespace eng {
class Collider2D;
class Object;
}  // namespace eng

namespace TavroUtils::Events {

class MouseEventProccessor : public eng::Component {
public:
    static eng::Ref<MouseEventProccessor> _instance;

    bool captureMouseMouveEvents = false;

    // The processor, made when there is none.
    static MouseEventProccessor& Instance();
    static MouseEventProccessor& createInstance();

    bool captureEvents() const { return _captureEvents; }
    void setCaptureEvents(bool capture) { _captureEvents = capture; }

    // -1 for "Default", else the first run of digits in the name; throws std::invalid_argument
    // "Wrong sortingLayerName format: NAME" for a name without digits.
    static int getIntFromEnd(const std::string& sortingLayerName);
    // -1, 0 or 1: which of two hits is drawn higher for the pointer.
    static int compareRenderOrder(const eng::Collider2D* hit1, const eng::Collider2D* hit2);
    // The topmost collider under a world point whose object is active, or null.
    eng::Collider2D* getHit(eng::Vec2 worldPoint);

    static void describe(eng::Describe<MouseEventProccessor>&) {}

protected:
    void update() override;

private:
    static IMouseEventSystem* firstListener(eng::Object& object);
    void dispatch(eng::Object& object, MouseEventType type);
    void hover(eng::Collider2D* hit);

    bool _captureEvents = true;
    eng::Ref<eng::Component> lastHit;  // a component that is an IMouseEventSystem
    std::vector<eng::Collider2D*> hits_;
    // The listeners of the dispatch under way, kept between dispatches for its capacity.
    std::vector<eng::Ref<eng::Component>> listeners_;
};

}  // namespace TavroUtils::Events
