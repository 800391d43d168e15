#pragma once
// One molecule in flight: its atoms, and its body, which is kept moving at 2 units a second
// or more. A molecule that leaves the play bounds is removed.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/physics/rigidbody2d.h"
#include "games/MoleculeGameMain/Atom.h"

namespace Games::cap4game3 {

class Molecule_Script : public eng::Component {
public:
    // World bounds beyond which a molecule is removed.
    static constexpr float MIN_Y = -9.32f, MAX_Y = 11.42f, MIN_X = -19.66f, MAX_X = 16.0f;
    static constexpr float MIN_SPEED = 2.0f;

    eng::KeptVector<eng::Ref<Atom>> atom;
    eng::Ref<eng::Rigidbody2D> body;
    // An even molecule once tapped costs no more hearts: a quick second tap only clicks.
    bool tappedWrong = false;

    static void describe(eng::Describe<Molecule_Script>& d);

protected:
    void awake() override;
    void update() override;
};

}  // namespace Games::cap4game3
