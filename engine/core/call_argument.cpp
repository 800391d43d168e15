/*
 * Puts argument kinds into words and wraps an object in a handle as an argument.
 */
#include "engine/core/call_argument.h"

#include "engine/core/object.h"

namespace eng {

std::string_view argumentKindName(ArgumentKind kind) {
    switch (kind) {
        case ArgumentKind::None:
            return "no argument";
        case ArgumentKind::String:
            return "a string";
        case ArgumentKind::Int:
            return "an integer";
        case ArgumentKind::Float:
            return "a number";
        case ArgumentKind::Bool:
            return "a boolean";
        case ArgumentKind::Object:
            return "an object";
    }
    // Reached only by a value cast from outside the enumeration.
    return "an unknown kind of argument";
}

// Defined here, where Object is a complete type; the header only declares it.
CallArgument::CallArgument(Object& object) : value_(Ref<Object>(object)) {}

}  // namespace eng
