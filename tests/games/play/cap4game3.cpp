// Odd and even molecules: every odd molecule is tapped once it has flown onto the screen
// and its numbers are aligned, on an atom that no other molecule covers; the even ones fly
// by.

#include <vector>

#include "games/MoleculeGameMain/MoleculeGameMain.h"
#include "tests/games/play/Winners.h"

namespace {

using Games::cap4game3::Atom;
using Games::cap4game3::Molecule_Script;
using Games::cap4game3::MoleculeGameMain;

// Two atoms closer than this overlap (their radius is 1).
constexpr float CLEAR = 2.1f;

bool onScreen(const Atom& a) {
    const eng::Vec3 at = a.transform().position();
    return at.x > -8.3f && at.x < 8.3f && at.y > -4 && at.y < 3.6f;
}

bool odd(const Molecule_Script& m) {
    for (const auto& atom : m.atom)
        if (!atom || atom->nr % 2 != 1) return false;
    return !m.atom.empty();
}

// An atom of `m` on the screen that no atom of another molecule overlaps.
Atom* clearAtom(const Molecule_Script& m, const std::vector<Molecule_Script*>& all) {
    for (const auto& atom : m.atom) {
        if (!onScreen(*atom)) continue;
        bool covered = false;
        for (const Molecule_Script* other : all) {
            if (other == &m) continue;
            for (const auto& o : other->atom)
                if ((o->transform().position() - atom->transform().position()).length() < CLEAR)
                    covered = true;
        }
        if (!covered) return atom.get();
    }
    return nullptr;
}

void win(tavro_test::GameHand& hand) {
    auto game = [&] { return hand.engine().findObjectOfType<MoleculeGameMain>(); };
    const double giveUp = hand.engine().time().time + 600;
    while (game() && !game()->endState() && hand.engine().time().time < giveUp) {
        std::vector<Molecule_Script*> live;
        for (Molecule_Script* m : hand.engine().findObjectsOfType<Molecule_Script>())
            if (!m->object().isDestroying()) live.push_back(m);
        Atom* target = nullptr;
        for (Molecule_Script* m : live)
            if (!target && odd(*m)) target = clearAtom(*m, live);
        if (target)
            hand.tap(target->object());
        else
            hand.frame();
    }
}

TAVRO_GAME_WINNER("cap4game3", win);

}  // namespace
