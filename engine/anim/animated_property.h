#pragma once
// What an animation track can change on its object. The engine knows the placement and
// the active flag; other parts (the renderers) add their own properties, such as "color"
// and "sprite", from their static initialisation.

#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace eng {

class Object;

struct AnimatedValue {
    float v[4] = {0, 0, 0, 0};
    std::string text;  // for stepped properties named by text, such as a sprite's file
};

enum class AnimatedKind {
    Number,  // one float
    Vector,  // [x, y] or [x, y, z]
    Colour,  // "#RRGGBB(AA)" or [r, g, b(, a)]
    Flag,    // true / false; stepped
    Text,    // a string; stepped
};

struct AnimatedProperty {
    AnimatedKind kind = AnimatedKind::Number;
    void (*apply)(Object& target, const AnimatedValue& value) = nullptr;
};

// Registers a property by name; returns true so it can initialise a static.
bool registerAnimatedProperty(std::string name, AnimatedProperty property);
const AnimatedProperty* findAnimatedProperty(std::string_view name);

}  // namespace eng
