#pragma once
// The base of every listening component: the pointer processor tells it what happened
// over its object, and it re-raises that to its subscribers as MouseEvent(target, type),
// folding quick repeated clicks into double clicks when hasDoubleClick is set. T is what
// subscribers are handed: the object itself, or a component of it.

#include <string>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "src/events/IMouseEventSystem.h"
#include "src/events/MouseEventProccessor.h"

namespace TavroUtils::Events {

template <class T>
class GenericMouseEvent : public eng::Component, public IMouseEventSystem {
public:
    static constexpr float DOUBLE_CLICK_DELAY = 0.5f;
    using MouseDelegate = void(T& target, MouseEventType type);

    eng::Event<MouseDelegate> MouseEvent;
    bool hasDoubleClick = false;

    bool entered() const override { return _entered; }
    void setEntered(bool entered) override { _entered = entered; }
    bool canProces() const override { return _canProces; }
    void setCanProces(bool can) { _canProces = can; }
    void RemoveAllListeners() { MouseEvent.clear(); }

    void dispatchMouse(MouseEventType type) override {
        if (!MouseEventProccessor::Instance().captureEvents(object()) || !enabled()) return;
        if (type == MouseEventType::CLICK && hasDoubleClick) {
            const float now = eng::time();
            if (!clickedOnce) {
                clickedOnce = true;
                lastClick = now;
            } else if (now - lastClick <= DOUBLE_CLICK_DELAY) {
                type = MouseEventType::DOUBLE_CLICK;
            } else {
                lastClick = now;
            }
        }
        T* target = actualTarget.get();
        if (MouseEvent.hasListeners() && target && !object().isDestroying())
            MouseEvent.raise(*target, type);
    }

    static void describe(eng::Describe<GenericMouseEvent<T>>& d) {
        d.field("hasDoubleClick", &GenericMouseEvent<T>::hasDoubleClick);
    }

protected:
    void awake() override {
        MouseEventProccessor::Instance();
        spriteCollider = object().template getComponent<eng::Collider2D>();
        if (!spriteCollider) eng::log::warning("2D Collider not found(" + object().name() + ")!");
        if constexpr (std::is_same_v<T, eng::Object>) {
            actualTarget = &object();
        } else {
            actualTarget = object().template getComponent<T>();
        }
    }
    void onDestroy() override { _canProces = false; }

    eng::Ref<eng::Collider2D> spriteCollider;
    eng::Ref<T> actualTarget;
    float lastClick = 0;
    bool clickedOnce = false;

private:
    bool _entered = false;
    bool _canProces = true;
};

}  // namespace TavroUtils::Events
