// Two free meteors of one kind, one after the other (the second alone when the first is
// chosen already); meteors that lie over others are left out, so that a tap reaches the one
// shown.

#include "games/MeteoritUniter/MeteoritUniter.h"

namespace Games::cap4game2 {

void MeteoritUniter::nextRightMove(TavroUtils::Interface::RightMove& move) {
    auto clear = [this](const Meteor& meteor) {
        for (const eng::Ref<Meteor>& other : meteorsOnScreen)
            if (other && other.get() != &meteor &&
                (other->transform().position() - meteor.transform().position()).length() < 1.1f)
                return false;
        return true;
    };
    auto free = [&](const eng::Ref<Meteor>& m) { return m && m->Selectable() && clear(*m); };
    auto partnerOf = [&](const Meteor& a) -> Meteor* {
        for (const eng::Ref<Meteor>& b : meteorsOnScreen)
            if (free(b) && b.get() != &a && b->meteorType == a.meteorType) return b.get();
        return nullptr;
    };
    if (Meteor* first = firstSelected.get()) {
        if (Meteor* second = partnerOf(*first)) move.tap(&second->object());
        return;
    }
    for (const eng::Ref<Meteor>& a : meteorsOnScreen)
        if (free(a))
            if (Meteor* b = partnerOf(*a)) {
                move.tap(&a->object()).tap(&b->object());
                return;
            }
}

}  // namespace Games::cap4game2
