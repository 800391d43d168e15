#pragma once
// One atom of a molecule: a three-digit number, drawn when it first runs and on request,
// shown on its hundreds, tens and units displays.

#include <array>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "src/visual/ObjectSequence.h"

namespace Games::cap4game3 {

class Atom : public eng::Component {
public:
    std::array<eng::Ref<TavroUtils::Visual::ObjectSequence>, 3> atomNumbers;
    int nr = 0;

    // Draws a new number from 100 to 999, keeps it and returns it.
    int GetNumber();
    void setSprites();

    static void describe(eng::Describe<Atom>& d);

protected:
    // Shown at once, so a molecule tapped before its numbers are aligned is judged on what
    // it shows.
    void awake() override;
};

}  // namespace Games::cap4game3
