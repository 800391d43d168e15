/*
 * Keeps one table from property names to a value kind and a function that applies a value to an
 * object. Four built-in entries are there from the start, and registration adds to the same table
 * that lookup reads.
 */
#include "engine/anim/animated_property.h"

#include <map>

#include "engine/core/object.h"

namespace eng {
namespace {

Vec3 vec(const AnimatedValue& v) {
    return {v.v[0], v.v[1], v.v[2]};
}

std::map<std::string, AnimatedProperty, std::less<>>& properties() {
    // Built on the first call, so static initialisers in other source files can register whatever
    // order they run in.
    static std::map<std::string, AnimatedProperty, std::less<>> map{
        {"localPosition",
         {AnimatedKind::Vector,
          [](Object& o, const AnimatedValue& v) { o.transform().setLocalPosition(vec(v)); }}},
        {"localEulerAngles",
         {AnimatedKind::Vector,
          [](Object& o, const AnimatedValue& v) { o.transform().setLocalEulerAngles(vec(v)); }}},
        {"localScale",
         {AnimatedKind::Vector,
          [](Object& o, const AnimatedValue& v) { o.transform().setLocalScale(vec(v)); }}},
        {"active",
         {AnimatedKind::Flag,
          [](Object& o, const AnimatedValue& v) { o.setActive(v.v[0] > 0.5f); }}},
    };
    return map;
}

}  // namespace

bool registerAnimatedProperty(std::string name, AnimatedProperty property) {
    // A name already present is overwritten in place, so pointers handed out earlier see the new
    // property.
    properties()[std::move(name)] = property;
    return true;
}

const AnimatedProperty* findAnimatedProperty(std::string_view name) {
    auto& map = properties();
    auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}

}  // namespace eng
