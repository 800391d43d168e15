#pragma once
// The listening components whose subscribers are handed the object itself, or its sprite
// renderer.

#include "engine/render/sprite_renderer.h"
#include "src/events/GenericMouseEvent.h"

namespace TavroUtils::Events {

class MouseEventSystem : public GenericMouseEvent<eng::Object> {
public:
    static void describe(eng::Describe<MouseEventSystem>& d) {
        d.base<GenericMouseEvent<eng::Object>>();
    }
};

class SpriteMouseEvent : public GenericMouseEvent<eng::SpriteRenderer> {
public:
    static void describe(eng::Describe<SpriteMouseEvent>& d) {
        d.base<GenericMouseEvent<eng::SpriteRenderer>>();
    }
};

}  // namespace TavroUtils::Events
