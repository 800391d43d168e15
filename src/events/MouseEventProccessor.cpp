/*
 * Translates the engine's pointer frames into mouse events for the listening components of the
 * object under the pointer. The ranking functions decide which of several overlapping colliders is
 * on top; awake() lends the same ranking to the pointer router, whose chosen hit arrives in
 * onPointer(). From there dispatch() delivers presses, releases and clicks, and hover() derives
 * ENTER, OVER and EXIT by comparing the hit with lastHit, the listener remembered from the frame
 * before. Handlers may destroy or hide objects at any point, so hits and listeners are held by
 * reference and checked again between steps.
 */
#include "src/events/MouseEventProccessor.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/handler_failure.h"
#include "engine/core/static_reset.h"
#include "engine/input/input.h"
#include "engine/input/pointer_router.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace TavroUtils::Events {

eng::Ref<MouseEventProccessor> MouseEventProccessor::_instance;

ENG_STATIC_RESET([] { MouseEventProccessor::_instance.reset(); });

// Listening components call this in awake() merely to make sure a processor exists; the first call
// creates it.
MouseEventProccessor& MouseEventProccessor::Instance() {
    if (!_instance) createInstance();
    return *_instance;
}

MouseEventProccessor& MouseEventProccessor::createInstance() {
    eng::Object& holder = eng::engine().createObject("MOUSE_EVENT_PROCCESSOR");
    _instance = &holder.addComponent<MouseEventProccessor>();
    return *_instance;
}

int MouseEventProccessor::getIntFromEnd(const std::string& name) {
    // Puts the default layer below every numbered one, layer 0 included.
    if (name == "Default") return -1;
    auto first =
        std::find_if(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (first == name.end()) throw std::invalid_argument("Wrong sortingLayerName format: " + name);
    // Reads the first run of digits, wherever it stands: "Layer12b3" gives 12. A name without a
    // digit has thrown above.
    int value = 0;
    for (auto it = first; it != name.end() && *it >= '0' && *it <= '9'; ++it)
        value = value * 10 + (*it - '0');
    return value;
}

namespace {

// Whether a registered type listens, found once per type: hit-testing a crowded point asks
// it of every component under the pointer, several times a frame.
bool typeListens(eng::Component* c) {
    // A handful of types at most: a flat list is the quickest lookup.
    static std::vector<std::pair<const eng::TypeInfo*, bool>> known;
    const eng::TypeInfo* type = c->typeInfo();
    // Without a type record there is no key to remember the answer under, so such a component is
    // cast each time.
    if (!type) return dynamic_cast<IMouseEventSystem*>(c) != nullptr;
    for (const auto& [t, listens] : known)
        if (t == type) return listens;
    const bool listens = dynamic_cast<IMouseEventSystem*>(c) != nullptr;
    known.emplace_back(type, listens);
    return listens;
}

bool hasListener(const eng::Object& object) {
    for (eng::Component* c : object.components())
        if (!c->isDestroying() && typeListens(c)) return true;
    return false;
}

const eng::SpriteRenderer* spriteOf(const eng::Object& object) {
    static const eng::TypeInfo* sprite = &eng::typeInfoOf<eng::SpriteRenderer>();
    for (eng::Component* c : object.components()) {
        if (c->isDestroying()) continue;
        // Comparing type records replaces a dynamic_cast for registered components; only those
        // without a record need the real cast below.
        if (c->typeInfo() == sprite) return static_cast<const eng::SpriteRenderer*>(c);
        if (!c->typeInfo())
            if (const auto* s = dynamic_cast<const eng::SpriteRenderer*>(c)) return s;
    }
    return nullptr;
}

}  // namespace

IMouseEventSystem* MouseEventProccessor::firstListener(eng::Object& object) {
    // The order of the components decides: the first live listener represents the object in
    // hover(). The cast goes sideways, from the component to an interface it also implements.
    for (eng::Component* c : object.components())
        if (!c->isDestroying() && typeListens(c)) return dynamic_cast<IMouseEventSystem*>(c);
    return nullptr;
}

namespace {

// What ranks a hit, read once per hit: a collider above none, a listening object above one
// that does not listen, then the listener's own rank (drawn, layer, order).
struct HitRank {
    bool present = false;
    bool listens = false;
    eng::PointerRank drawn;
};

HitRank rankOf(const eng::Collider2D* hit) {
    HitRank r;
    if (!hit) return r;
    r.present = true;
    r.listens = hasListener(hit->object());
    // Read for listeners only. A sprite that does not listen may sit on a layer without a number,
    // and getIntFromEnd() would throw for it.
    if (r.listens) r.drawn = MouseEventProccessor::rankOfListener(*hit);
    return r;
}

int compare(const HitRank& a, const HitRank& b) {
    // The criteria apply strictly in turn, so a listener on layer 1 beats a collider that does not
    // listen, whatever that one's sprite. Among listeners, layer 2 with order 0 beats layer 1 with
    // order 50.
    if (a.present != b.present) return a.present ? 1 : -1;
    if (a.listens != b.listens) return a.listens ? 1 : -1;
    const auto order = a.drawn <=> b.drawn;
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

}  // namespace

// Null is allowed on either side: it ranks below any collider, and two nulls are equal.
int MouseEventProccessor::compareRenderOrder(const eng::Collider2D* hit1,
                                             const eng::Collider2D* hit2) {
    return compare(rankOf(hit1), rankOf(hit2));
}

eng::PointerRank MouseEventProccessor::rankOfListener(const eng::Collider2D& hit) {
    const auto* sprite = spriteOf(hit.object());
    // The leading 0 places a listener without a sprite below every drawn one, even one on the
    // default layer with its -1.
    if (!sprite) return {0, 0, 0};
    return {1, getIntFromEnd(sprite->sortingLayerName()), sprite->sortingOrder()};
}

eng::Collider2D* MouseEventProccessor::getHit(eng::Vec2 worldPoint) {
    // For an orthographic camera looking along z, the ray through the pointer meets
    // exactly the colliders under that point.
    eng::PhysicsWorld::of(engine()).overlapPointAll(worldPoint, hits_);
    if (hits_.empty()) return nullptr;
    // The last of the hits sorted by rank is the highest one: one pass finds it, each hit
    // ranked once.
    eng::Collider2D* top = nullptr;
    HitRank topRank;
    for (eng::Collider2D* hit : hits_) {
        const HitRank rank = rankOf(hit);
        // With equal ranks the later hit wins, as it would if the hits were sorted stably and the
        // last one taken.
        if (!top || compare(rank, topRank) >= 0) {
            top = hit;
            topRank = rank;
        }
    }
    // An inactive top hit gives null; the hits ranked below it are not tried instead.
    return top && top->object().activeInHierarchy() ? top : nullptr;
}

bool MouseEventProccessor::captureEvents() const {
    return !eng::Input::of(eng::engine()).blocked();
}

bool MouseEventProccessor::captureEvents(const eng::Object& target) const {
    const eng::Input& input = eng::Input::of(eng::engine());
    // A block on input need not cover every object: events are refused only while input is blocked
    // and the block applies to this target.
    return !input.blocked() || !input.blocks(target);
}

void MouseEventProccessor::awake() {
    listeners_.reserve(8);  // so that the first taps allocate nothing
    auto& router = eng::PointerRouter::of(engine());
    // Makes the router rank world hits by sprite layer and order, so the hit it delivers agrees
    // with compareRenderOrder().
    router.setWorldRank(&MouseEventProccessor::rankOfListener);
    router.worldPointer.add(this, &MouseEventProccessor::onPointer);
}

void MouseEventProccessor::onDestroy() {
    // The router is looked up and may be absent, in which case there is nothing to detach from.
    // Otherwise both registrations made in awake() are withdrawn.
    if (auto* router = engine().system<eng::PointerRouter>()) {
        router->worldPointer.remove(this, &MouseEventProccessor::onPointer);
        router->setWorldRank(nullptr);
    }
}

void MouseEventProccessor::dispatch(eng::Object& object, MouseEventType type) {
    // Handles: a listener may destroy or disable what comes after it.
    for (eng::Component* c : object.components())
        if (dynamic_cast<IMouseEventSystem*>(c)) listeners_.emplace_back(c);
    for (const eng::Ref<eng::Component>& ref : listeners_) {
        eng::Component* c = ref.get();
        // Checked right before each call, since an earlier listener in the same round may have
        // destroyed or disabled this one.
        if (!c || !c->enabled()) continue;
        auto* l = dynamic_cast<IMouseEventSystem*>(c);
        if (l->canProces())
            eng::guardedCall(*c, eng::enumName(type), [&] { l->dispatchMouse(type); });
    }
    listeners_.clear();
}

// Moving from one listener to another sends EXIT to the old and ENTER to the new in the same
// frame; staying on it sends OVER in each following frame.
void MouseEventProccessor::hover(eng::Collider2D* hit) {
    IMouseEventSystem* current = hit ? firstListener(hit->object()) : nullptr;
    auto* last = dynamic_cast<IMouseEventSystem*>(lastHit.get());
    if (current) {
        if (last && last != current) {
            if (last->canProces()) {
                last->setEntered(false);
                dispatch(lastHit->object(), MouseEventType::EXIT);
            } else {
                lastHit.reset();
            }
        }
        // lastHit is read again because the EXIT handlers above may have destroyed the component
        // it referred to.
        if (dynamic_cast<IMouseEventSystem*>(lastHit.get()) != current) {
            lastHit = dynamic_cast<eng::Component*>(current);
            // The flag is set before the event goes out, so an ENTER handler that asks entered()
            // gets true.
            current->setEntered(true);
            dispatch(hit->object(), MouseEventType::ENTER);
        } else {
            dispatch(hit->object(), MouseEventType::OVER);
        }
        return;
    }
    // The pointer is over no listener now. This EXIT goes to the remembered listener alone,
    // whereas the one above is dispatched to all listeners on its object.
    if (last && last->canProces()) {
        last->setEntered(false);
        eng::Component& component = *lastHit;
        eng::guardedCall(component, "EXIT", [&] { last->dispatchMouse(MouseEventType::EXIT); });
    }
    lastHit.reset();
}

void MouseEventProccessor::onPointer(const eng::WorldPointerFrame& frame) {
    // One hit for the whole frame; a handler may hide or destroy what it hit.
    eng::Ref<eng::Collider2D> hit(frame.hit);
    // Evaluated anew at each use, so an object that a DOWN handler hides or destroys receives
    // nothing further from this frame.
    auto live = [&]() -> eng::Collider2D* {
        eng::Collider2D* c = hit.get();
        return c && !c->object().isDestroying() && c->object().activeInHierarchy() ? c : nullptr;
    };

    bool pressed = false, released = false;
    if (frame.down && live()) {
        pressed = true;
        dispatch(live()->object(), MouseEventType::DOWN);
    }
    if (frame.up && live()) {
        released = true;
        // UP and CLICK share one target, held by reference. If the UP handler merely hides the
        // object, CLICK still arrives; if it destroys it, CLICK is dropped. The click depends only
        // on where the pointer is released, not on where it was pressed.
        eng::Ref<eng::Object> target(live()->object());
        dispatch(*target, MouseEventType::UP);
        if (target) dispatch(*target, MouseEventType::CLICK);
    }
    // With move events switched off, only DOWN, UP and CLICK are delivered, and the hover state
    // stays as it was.
    if (!captureMouseMouveEvents) return;
    // Left out in a frame that has already delivered DOWN or UP, so holding is reported from the
    // frame after the press.
    if (!pressed && !released && frame.held && live())
        dispatch(live()->object(), MouseEventType::PRESSED);
    // Comes last, so the hover state reflects whatever the handlers above have hidden or
    // destroyed.
    hover(live());
}

}  // namespace TavroUtils::Events

ENG_COMPONENT(TavroUtils::Events::MouseEventProccessor);
