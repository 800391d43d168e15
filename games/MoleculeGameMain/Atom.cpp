/*
 * Draws a three-digit number and puts its digits on the displays; the two steps are separate, so a
 * caller that redraws must call setSprites itself.
 */
#include "games/MoleculeGameMain/Atom.h"

#include "engine/core/random.h"

namespace Games::cap4game3 {

void Atom::describe(eng::Describe<Atom>& d) {
    d.field("atomNumbers", &Atom::atomNumbers)
        .field("nr", &Atom::nr)
        .method("setSprites", &Atom::setSprites);
}

void Atom::awake() {
    GetNumber();
    setSprites();
}

int Atom::GetNumber() {
    nr = eng::random().range(100, 999);
    return nr;
}

void Atom::setSprites() {
    // Hundreds, tens and units in display order: 407 gives 4, 0, 7.
    const int digits[] = {nr / 100, (nr % 100) / 10, nr % 10};
    for (std::size_t i = 0; i < atomNumbers.size(); ++i)
        if (atomNumbers[i]) atomNumbers[i]->setCurrentChildIndex(digits[i]);
}

}  // namespace Games::cap4game3

ENG_COMPONENT(Games::cap4game3::Atom);
