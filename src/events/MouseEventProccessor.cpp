#include "src/events/MouseEventProccessor.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/static_reset.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace TavroUtils::Events {

eng::Ref<MouseEventProccessor> MouseEventProccessor::_instance;

ENG_STATIC_RESET([] { MouseEventProccessor::_instance.reset(); });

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
    if (name == "Default") return -1;
    auto first =
        std::find_if(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (first == name.end()) throw std::invalid_argument("Wrong sortingLayerName format: " + name);
    int value = 0;
    for (auto it = first; it != name.end() && *it >= '0' && *it <= '9'; ++it)
        value = value * 10 + (*it - '0');
    return value;
}

IMouseEventSystem* MouseEventProccessor::firstListener(eng::Object& object) {
    for (eng::Component* c : object.components())
        if (auto* l = dynamic_cast<IMouseEventSystem*>(c); l && !c->isDestroying()) return l;
    return nullptr;
}

int MouseEventProccessor::compareRenderOrder(const eng::Collider2D* hit1,
                                             const eng::Collider2D* hit2) {
    if (!hit1 || !hit2) return hit1 == hit2 ? 0 : (hit1 ? 1 : -1);
    const bool listens1 = firstListener(hit1->object()) != nullptr;
    const bool listens2 = firstListener(hit2->object()) != nullptr;
    if (listens1 != listens2) return listens1 ? 1 : -1;
    if (!listens1) return 0;
    const auto* r1 = hit1->object().getComponent<eng::SpriteRenderer>();
    const auto* r2 = hit2->object().getComponent<eng::SpriteRenderer>();
    if (r1 && r2) {
        const int layer1 = getIntFromEnd(r1->sortingLayerName());
        const int layer2 = getIntFromEnd(r2->sortingLayerName());
        if (layer1 != layer2) return layer1 < layer2 ? -1 : 1;
        if (r1->sortingOrder() != r2->sortingOrder())
            return r1->sortingOrder() < r2->sortingOrder() ? -1 : 1;
        return 0;
    }
    if (r1 || r2) return r1 ? 1 : -1;
    return 0;
}

eng::Collider2D* MouseEventProccessor::getHit(eng::Vec2 worldPoint) {
    // For an orthographic camera looking along z, the ray through the pointer meets
    // exactly the colliders under that point.
    eng::PhysicsWorld::of(engine()).overlapPointAll(worldPoint, hits_);
    if (hits_.empty()) return nullptr;
    std::stable_sort(hits_.begin(), hits_.end(),
                     [](const eng::Collider2D* a, const eng::Collider2D* b) {
                         return compareRenderOrder(a, b) < 0;
                     });
    eng::Collider2D* top = hits_.back();
    return top && top->object().activeInHierarchy() ? top : nullptr;
}

void MouseEventProccessor::dispatch(eng::Object& object, MouseEventType type) {
    // Handles: a listener may destroy or disable what comes after it.
    std::vector<eng::Ref<eng::Component>> listeners;
    for (eng::Component* c : object.components())
        if (dynamic_cast<IMouseEventSystem*>(c)) listeners.emplace_back(c);
    for (const eng::Ref<eng::Component>& ref : listeners) {
        eng::Component* c = ref.get();
        if (!c || !c->enabled()) continue;
        auto* l = dynamic_cast<IMouseEventSystem*>(c);
        if (l->canProces()) l->dispatchMouse(type);
    }
}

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
        if (dynamic_cast<IMouseEventSystem*>(lastHit.get()) != current) {
            lastHit = dynamic_cast<eng::Component*>(current);
            current->setEntered(true);
            dispatch(hit->object(), MouseEventType::ENTER);
        } else {
            dispatch(hit->object(), MouseEventType::OVER);
        }
        return;
    }
    if (last && last->canProces()) {
        last->setEntered(false);
        last->dispatchMouse(MouseEventType::EXIT);
    }
    lastHit.reset();
}

void MouseEventProccessor::update() {
    const eng::Input& input = eng::Input::of(engine());
    if (!_captureEvents || input.touchCount() == 0) return;
    const eng::Camera* camera = eng::Camera::main();
    if (!camera) return;
    const eng::Vec2 point = camera->screenToWorldPoint(input.pointerPosition()).xy();
    auto hitAt = [&]() -> eng::Collider2D* { return getHit(point); };

    eng::Collider2D* pressed = nullptr;
    eng::Collider2D* released = nullptr;
    if (input.buttonDown(0)) {
        pressed = hitAt();
        if (pressed) dispatch(pressed->object(), MouseEventType::DOWN);
    }
    if (input.buttonUp(0)) {
        released = hitAt();
        if (released) {
            eng::Ref<eng::Object> target(released->object());
            dispatch(released->object(), MouseEventType::UP);
            if (target) dispatch(*target, MouseEventType::CLICK);
        }
    }
    if (!captureMouseMouveEvents) return;
    if (!pressed && !released && input.button(0)) {
        if (eng::Collider2D* held = hitAt()) dispatch(held->object(), MouseEventType::PRESSED);
    }
    hover(hitAt());
}

}  // namespace TavroUtils::Events

ENG_COMPONENT(TavroUtils::Events::MouseEventProccessor);
