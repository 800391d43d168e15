#pragma once
// The one value a method called by name may take. Delayed calls, animation events, a
// button's calls set up in the scene file and a tween's completion calls carry it:
//
//   helper.invoke("dispatchWithString", 0.5f, eng::CallArgument("won"));
//
// A described method takes a string, an integer, a number, a boolean, an object or
// nothing (registry.h); a call whose argument does not fit calls nothing. An integer fits
// a method that takes a number, since content writes whole numbers without a point. An
// object argument is a handle: a method called after its object went receives an empty
// one.

#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/core/ref.h"

namespace eng {

class Object;

// In the order of CallArgument's alternatives.
enum class ArgumentKind { None, String, Int, Float, Bool, Object };

// "no argument", "a string", "an integer", "a number", "a boolean", "an object".
std::string_view argumentKindName(ArgumentKind kind);

// Whether an argument of kind `given` can be passed to a method taking `wanted`.
constexpr bool argumentFits(ArgumentKind given, ArgumentKind wanted) {
    return given == wanted || (given == ArgumentKind::Int && wanted == ArgumentKind::Float);
}

// The kind a method parameter of type T (without const and reference) takes.
template <class T>
constexpr ArgumentKind argumentKindOf() {
    if constexpr (std::is_same_v<T, std::string>) {
        return ArgumentKind::String;
    } else if constexpr (std::is_same_v<T, int>) {
        return ArgumentKind::Int;
    } else if constexpr (std::is_same_v<T, float>) {
        return ArgumentKind::Float;
    } else if constexpr (std::is_same_v<T, bool>) {
        return ArgumentKind::Bool;
    } else if constexpr (std::is_same_v<T, Ref<Object>>) {
        return ArgumentKind::Object;
    } else {
        static_assert(!sizeof(T),
                      "a method called by name takes std::string, int, float, "
                      "bool or Ref<Object>");
    }
}

class CallArgument {
public:
    CallArgument() = default;
    CallArgument(std::string text) : value_(std::move(text)) {}
    CallArgument(const char* text) : value_(std::string(text)) {}
    CallArgument(int number) : value_(number) {}
    CallArgument(float number) : value_(number) {}
    CallArgument(bool flag) : value_(flag) {}
    CallArgument(Ref<Object> object) : value_(std::move(object)) {}
    CallArgument(Object& object);

    ArgumentKind kind() const { return static_cast<ArgumentKind>(value_.index()); }
    bool fits(ArgumentKind wanted) const { return argumentFits(kind(), wanted); }

    // The value as a parameter of type T; only for an argument that fits T.
    template <class T>
    decltype(auto) as() const {
        if constexpr (std::is_same_v<T, float>) {
            const int* whole = std::get_if<int>(&value_);
            return whole ? static_cast<float>(*whole) : std::get<float>(value_);
        } else {
            return std::get<T>(value_);
        }
    }

private:
    std::variant<std::monostate, std::string, int, float, bool, Ref<Object>> value_;
};

}  // namespace eng
