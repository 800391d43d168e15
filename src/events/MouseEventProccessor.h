#pragma once
// Tells the listening components of the single topmost listening object under the pointer
// what happened, once per frame while the screen is touched: DOWN, UP and CLICK; with
// captureMouseMouveEvents also PRESSED, ENTER, OVER and EXIT. One per scene, on the object
// "MOUSE_EVENT_PROCCESSOR".
//
// The engine's pointer router does the frame's one hit test, ranked by compareRenderOrder,
// and keeps from the world what a UI control covers. Nothing reaches the listeners while
// the input is blocked (eng::Input::block): captureEvents() reads false then, and
// captureEvents(object) too, unless the block spares the object. A listener
// that throws is logged under its object's path and the others still hear the event.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/input/pointer_router.h"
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

    // False while something holds the input blocked.
    bool captureEvents() const;
    // False while something holds the input blocked over `target`.
    bool captureEvents(const eng::Object& target) const;

    // -1 for "Default", else the first run of digits in the name; throws std::invalid_argument
    // "Wrong sortingLayerName format: NAME" for a name without digits.
    static int getIntFromEnd(const std::string& sortingLayerName);
    // -1, 0 or 1: which of two hits is drawn higher for the pointer.
    static int compareRenderOrder(const eng::Collider2D* hit1, const eng::Collider2D* hit2);
    // How high a listening hit lies: drawn (with a sprite) above not, then the sorting
    // layer's number, then the order in layer. The pointer router ranks by it.
    static eng::PointerRank rankOfListener(const eng::Collider2D& hit);
    // The topmost collider under a world point whose object is active, or null.
    eng::Collider2D* getHit(eng::Vec2 worldPoint);

    static void describe(eng::Describe<MouseEventProccessor>&) {}

protected:
    void awake() override;
    void onDestroy() override;

private:
    static IMouseEventSystem* firstListener(eng::Object& object);
    void onPointer(const eng::WorldPointerFrame& frame);
    void dispatch(eng::Object& object, MouseEventType type);
    void hover(eng::Collider2D* hit);
    eng::Ref<eng::Component> lastHit;  // a component that is an IMouseEventSystem
    std::vector<eng::Collider2D*> hits_;
    // The listeners of the dispatch under way, kept between dispatches for its capacity.
    std::vector<eng::Ref<eng::Component>> listeners_;
};

}  // namespace TavroUtils::Events
