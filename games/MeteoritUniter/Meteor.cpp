/*
 * Guards a meteor's selection state and drawing order, and starts its spin on waking.
 */
#include "games/MeteoritUniter/Meteor.h"

#include "engine/tween/tween.h"

namespace Games::cap4game2 {

void Meteor::describe(eng::Describe<Meteor>& d) {
    d.field("_Selectable", &Meteor::_Selectable)
        .field("meteorType", &Meteor::meteorType)
        .field("selectionIndicator", &Meteor::selectionIndicator);
}

void Meteor::setSelectable(bool selectable) {
    if (selectionIndicator) _Selectable = selectable;
}

void Meteor::setSelected(bool selected) {
    if (selectionIndicator) selectionIndicator->setActive(selected);
}

void Meteor::setSortOder(int order) {
    if (sRenderer) sRenderer->setSortingOrder(order);
}

// The renderer is found here, so setSortOder has no effect earlier. The raw _Selectable is tested,
// so a meteor without an indicator spins as well. The relative loops add up to 45, 90, 135 degrees
// and so on, a full turn taking 8 * 3 = 24 s.
void Meteor::awake() {
    sRenderer = object().getComponent<eng::SpriteRenderer>();
    if (!_Selectable) return;
    eng::tween::rotate(object(), {0, 0, 45}, 3, eng::RotateMode::FastBeyond360)
        .setRelative()
        .setEase(eng::Ease::Linear)
        .setLoops(-1, eng::LoopType::Incremental);
}

}  // namespace Games::cap4game2

ENG_COMPONENT(Games::cap4game2::Meteor);
