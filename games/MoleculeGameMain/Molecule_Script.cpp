/*
 * Removes the molecule once it is out of bounds, and otherwise speeds up a body that has become
 * too slow.
 */
#include "games/MoleculeGameMain/Molecule_Script.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace Games::cap4game3 {

void Molecule_Script::describe(eng::Describe<Molecule_Script>& d) {
    d.field("atom", &Molecule_Script::atom);
}

void Molecule_Script::awake() {
    body = object().getComponent<eng::Rigidbody2D>();
}

void Molecule_Script::update() {
    const eng::Vec3 at = transform().position();
    if (at.y < MIN_Y || at.y > MAX_Y || at.x < MIN_X || at.x > MAX_X) {
        eng::destroy(object());
        return;
    }
    if (!body) return;
    const eng::Vec2 v = body->velocity();
    // Scaling keeps the direction and works over several updates: 1.9 passes the minimum in one
    // step, 1.5 needs four.
    if (v.length() < MIN_SPEED) body->setVelocity(v * 1.1f);
}

}  // namespace Games::cap4game3

ENG_COMPONENT(Games::cap4game3::Molecule_Script);
