#pragma once
// Numbers a chapter's elements in pairs, for a page whose children are named 1, 2, 3, ...:
// by the value of their names, the 1st, 3rd, 5th ... become lessons 1, 2, 3 (box
// colliders) and the 2nd, 4th, 6th ... games 1, 2, 3 (circle colliders). Children whose
// names are not integers are left alone. It works once, when its object wakes, and
// removes itself (gone at the end of that frame).

#include "engine/core/component.h"
#include "engine/core/registry.h"

class CapButtonResolver : public eng::Component {
public:
    static void describe(eng::Describe<CapButtonResolver>&) {}

protected:
    void awake() override;
};
