#pragma once
// Process-wide state of the book (singletons, shared arrays) registers a reset here, so
// every test, and every new Engine, starts from a fresh state.

#include <functional>

namespace eng {

// Registers a reset; returns true so it can initialise a static:
//   static const bool registered = eng::registerStaticReset([] { instance = nullptr; });
bool registerStaticReset(std::function<void()> reset);

// Runs every registered reset, in the order they were registered.
void resetStatics();

}  // namespace eng

#define ENG_CONCAT_INNER(a, b) a##b
#define ENG_CONCAT(a, b) ENG_CONCAT_INNER(a, b)
// Registers a reset from a source file's static initialisation.
#define ENG_STATIC_RESET(fn) \
    static const bool ENG_CONCAT(engStaticReset_, __LINE__) = ::eng::registerStaticReset(fn)
