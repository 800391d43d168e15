#include "engine/input/pointer_router.h"

#include <algorithm>
#include <exception>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/pointer_listener.h"
#include "engine/render/camera.h"

namespace eng {

PointerRouter& PointerRouter::of(Engine& engine) {
    if (auto* r = engine.system<PointerRouter>()) return *r;
    Input::of(engine);  // first, so the router reads the input state of its own frame
    return engine.addSystem(std::make_unique<PointerRouter>());
}

void PointerRouter::addLayer(PointerLayer& layer) {
    // A second add has no effect, since a double entry would deliver events twice. The pointer is
    // borrowed, so a layer must be removed before it is destroyed.
    if (std::find(layers_.begin(), layers_.end(), &layer) == layers_.end())
        layers_.push_back(&layer);
}

void PointerRouter::removeLayer(PointerLayer& layer) {
    std::erase(layers_, &layer);
}

bool PointerRouter::layerCovers(Vec2 screen) const {
    for (const PointerLayer* layer : layers_)
        if (layer->coversPointer(screen)) return true;
    return false;
}

void PointerRouter::routeToLayers(Engine& engine) {
    coveredThisFrame_ = false;
    if (layers_.empty()) return;
    for (const InputEvent& e : Input::of(engine).frameEvents()) {
        // The pointer stream only: the first finger is in it already, as the pointer.
        if (e.isTouch() || !e.isPointer()) continue;
        // Asked before the layer acts: a click that closes a dialog must not fall through
        // to what the dialog covered.
        if (e.type != InputEventType::PointerMove && layerCovers(e.position))
            coveredThisFrame_ = true;
        // By index: a handler may add or remove a layer.
        for (std::size_t i = 0; i < layers_.size(); ++i) layers_[i]->pointerEvent(e);
    }
}

Collider2D* PointerRouter::worldHit(Engine& engine, Vec2 world, Vec2 screen) {
    // The flag remembers a layer that closed while handling its click; the second test sees the
    // layers as they are now, which also covers plain hovering.
    if (coveredThisFrame_ || layerCovers(screen)) return nullptr;
    PhysicsWorld::of(engine).overlapPointAll(world, hits_);
    Collider2D* top = nullptr;
    PointerRank topRank;
    for (Collider2D* c : hits_) {
        if (c->isDestroying() || !listens(c->object())) continue;
        const PointerRank rank = rank_ ? rank_(*c) : PointerRank{};
        // With >= an equal rank replaces the earlier hit; with > the first of a tie would win.
        if (!top || rank >= topRank) {
            top = c;
            topRank = rank;
        }
    }
    return top && top->object().activeInHierarchy() ? top : nullptr;
}

bool PointerRouter::listens(const Object& object) {
    for (Component* c : object.components()) {
        if (c->isDestroying()) continue;
        const TypeInfo* type = c->typeInfo();
        if (!type) {
            if (dynamic_cast<PointerListener2D*>(c)) return true;
            continue;
        }
        // The answer is stored per TypeInfo, so components sharing one must agree on whether they
        // listen. A component without type info is cast again at each test.
        auto known = std::find_if(listeningTypes_.begin(), listeningTypes_.end(),
                                  [type](const auto& entry) { return entry.first == type; });
        if (known == listeningTypes_.end())
            known = listeningTypes_.insert(listeningTypes_.end(),
                                           {type, dynamic_cast<PointerListener2D*>(c) != nullptr});
        if (known->second) return true;
    }
    return false;
}

void PointerRouter::input(Engine& engine) {
    routeToLayers(engine);

    const Input& input = Input::of(engine);
    const Camera* camera = Camera::main();
    if (!camera) return;
    const Vec2 screen = input.pointerPosition();
    const Vec2 world = camera->screenToWorldPoint(screen).xy();
    auto event = [world](PointerAction action) { return PointerEvent2D{action, world, 0}; };
    const bool blocked = input.blocked();

    Collider2D* hit = nullptr;
    try {
        hit = worldHit(engine, world, screen);
    } catch (const std::exception& e) {
        // A broken ranking (a sorting layer named against the rules) ends this frame's
        // pointer work; the next frame tries again.
        log::error(std::string("Pointer hit test failed: ") + e.what());
        return;
    }
    // The topmost hit or nothing: a held piece over a spared one keeps the tap from both.
    if (hit && blocked && input.blocks(hit->object())) hit = nullptr;

    if (hit != over_.get()) {
        if (Collider2D* left = over_.get()) deliverPointer(*left, event(PointerAction::Exit));
        over_ = hit;
        if (hit) deliverPointer(*hit, event(PointerAction::Enter));
    }
    if (input.buttonDown(0) && hit) {
        pressed_ = hit;
        deliverPointer(*hit, event(PointerAction::Press));
    } else if (input.button(0) && pressed_ && !(blocked && input.blocks(pressed_->object()))) {
        deliverPointer(*pressed_, event(PointerAction::Drag));
    }
    if (input.buttonUp(0) && pressed_) {
        Collider2D* released = pressed_.get();
        pressed_.reset();
        deliverPointer(*released, event(PointerAction::Release));
    }

    // While blocked, only a spared object's frames go on.
    if ((blocked && !hit) || input.touchCount() == 0) return;
    worldPointer.raise(
        WorldPointerFrame{hit, world, input.buttonDown(0), input.buttonUp(0), input.button(0)});
}

}  // namespace eng
