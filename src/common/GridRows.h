/*
 * Binds MultiDimensionalArray to two reference types with kept-memory lists, so indexing, bounds
 * checks and enumeration all come from the base. What the classes add is an empty default state
 * and a description that exposes the inherited `elements` as a field.
 */
#pragma once
// The typed rows of grids: a row of scene objects, and a row of object sequences.

#include "engine/core/kept_blocks.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "src/common/MultiDimensionalArray.h"
#include "src/visual/ObjectSequence.h"

namespace TavroUtils::Common {

class MultiDimensionalObjectArray
    : public MultiDimensionalArray<eng::Ref<eng::Object>, eng::KeptVector<eng::Ref<eng::Object>>> {
public:
    // With no elements Length() is 0, so any index throws std::out_of_range until `elements` is
    // filled.
    MultiDimensionalObjectArray() : MultiDimensionalArray(0) {}
    explicit MultiDimensionalObjectArray(int size) : MultiDimensionalArray(size) {}
    static void describe(eng::Describe<MultiDimensionalObjectArray>& d) {
        d.field("elements", &MultiDimensionalObjectArray::elements);
    }
};

class MultiDimensionalSpriteArray
    : public MultiDimensionalArray<eng::Ref<Visual::ObjectSequence>,
                                   eng::KeptVector<eng::Ref<Visual::ObjectSequence>>> {
public:
    MultiDimensionalSpriteArray() : MultiDimensionalArray(0) {}
    explicit MultiDimensionalSpriteArray(int size) : MultiDimensionalArray(size) {}
    static void describe(eng::Describe<MultiDimensionalSpriteArray>& d) {
        // Filling the field may change the row's length; Length() follows, as it reads the list's
        // size.
        d.field("elements", &MultiDimensionalSpriteArray::elements);
    }
};

}  // namespace TavroUtils::Common
