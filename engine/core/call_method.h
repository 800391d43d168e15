#pragma once
// Calls a described method with an argument, after checking that the argument fits. A
// call that does not fit logs one warning naming the object, the component type and the
// method, and calls nothing:
//
//   Cannot call Spawner.SpawnAt on 'Game/Left': it takes an integer and was given a string

#include "engine/core/call_argument.h"

namespace eng {

class Component;
struct MethodInfo;

// Whether `argument` fits `method`; warns when it does not.
bool checkArgument(const Component& target, const MethodInfo& method, const CallArgument& argument);

// Calls `method` of `target` when the argument fits; returns whether it called.
bool callMethod(Component& target, const MethodInfo& method, const CallArgument& argument);

}  // namespace eng
