#pragma once
// A call of a registered method set up in a scene file, as buttons make on a click and
// tweens on their completion:
//
//   { "target": "Panel/Helper", "component": "TweenCallbackHelper",
//     "method": "dispatchWithString", "argument": "go" }
//
// The argument is optional: a string, a number, a boolean or { "ref": "Path/To" } for an
// object. Loading checks the whole call: the target path, that the target has a component
// of that type, that the type has the method and that the argument fits it; a fault fails
// the load like any broken field. In a copy of a template, a target or object argument
// inside the template is the copy's own.
//
// The call goes to the target's first component of that type. A target or component gone
// by then warns and calls nothing.

#include <string>
#include <vector>

#include "engine/core/call_argument.h"
#include "engine/core/registry.h"

namespace eng {

struct SceneCall {
    Ref<Object> target;
    std::string component;
    std::string method;
    CallArgument argument;

    // Returns whether the method was called.
    bool call() const;
};

// Makes each call in turn, by index: a method that adds calls to the list leaves the rest
// in place, and what a method destroys goes at the end of the frame. (Not copied first: a
// button runs its calls on every tap.)
void callAll(const std::vector<SceneCall>& calls);

template <>
struct FieldCodec<SceneCall> {
    static void read(const Json& v, SceneCall& out, LoadContext& ctx);
    static void copy(const SceneCall& from, SceneCall& to, const CopyContext& ctx);
};

}  // namespace eng
