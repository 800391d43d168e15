#pragma once
// What a handler threw, logged under the component it ran on, so the fault is put where it
// lies and not on whoever called it. The caller goes on with its other work.
//
//   "pointer press of MouseEventSystem on 'Game/Pad/Key3' failed: bad digit"

#include <exception>
#include <string_view>

namespace eng {

class Component;

void logHandlerFailure(const Component& component, std::string_view handler,
                       const std::exception& failure);

// Calls `handler`, logging what it throws under `component`.
template <class F>
void guardedCall(const Component& component, std::string_view handler, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        logHandlerFailure(component, handler, e);
    }
}

}  // namespace eng
