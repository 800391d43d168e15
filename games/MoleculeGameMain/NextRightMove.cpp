// An odd molecule on the screen, tapped on an atom that no other molecule covers.

#include "engine/core/engine.h"
#include "games/MoleculeGameMain/MoleculeGameMain.h"

namespace Games::cap4game3 {
namespace {

// Two atoms closer than this overlap (their radius is 1).
constexpr float CLEAR = 2.1f;

// Well inside the screen, so that the molecule is still there when the hand arrives: it
// moves 2 units a second.
bool onScreen(const Atom& a) {
    const eng::Vec3 at = a.transform().position();
    return at.x > -6.5f && at.x < 6.5f && at.y > -3.5f && at.y < 3.2f;
}

bool odd(const Molecule_Script& m) {
    for (const eng::Ref<Atom>& atom : m.atom)
        if (!atom || atom->nr % 2 != 1) return false;
    return !m.atom.empty();
}

template <class F>
void forEachMolecule(eng::Engine& engine, F&& f) {
    for (eng::Object* root : engine.rootObjects())
        root->forEachInChildren<Molecule_Script>([&](Molecule_Script& m) {
            if (!m.object().isDestroying()) f(m);
        });
}

}  // namespace

void MoleculeGameMain::nextRightMove(TavroUtils::Interface::RightMove& move) {
    if (gameIsDead) return;
    forEachMolecule(engine(), [&](Molecule_Script& m) {
        if (!move.empty() || !odd(m)) return;
        for (const eng::Ref<Atom>& atom : m.atom) {
            if (!atom || !onScreen(*atom)) continue;
            bool covered = false;
            forEachMolecule(engine(), [&](Molecule_Script& other) {
                if (&other == &m) return;
                for (const eng::Ref<Atom>& o : other.atom)
                    if (o &&
                        (o->transform().position() - atom->transform().position()).length() < CLEAR)
                        covered = true;
            });
            if (!covered) {
                move.tap(&atom->object());
                return;
            }
        }
    });
}

}  // namespace Games::cap4game3
