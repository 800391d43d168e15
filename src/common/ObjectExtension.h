#pragma once
// Attaching a component without making a second one: how listening components and sound
// hosts are put on objects.

#include "engine/core/object.h"

struct ObjectExtension {
    // The object's component of type T, or a new one when it has none.
    template <class T>
    static T& GetOrAddComponent(eng::Object& target) {
        return target.getOrAddComponent<T>();
    }
};
