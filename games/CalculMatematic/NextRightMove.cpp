// The result on the pad, units first (the places still empty); in the robot's phase, the
// robot wherever it is.

#include "engine/physics/box_collider2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "games/CalculMatematic/CalculMatematic.h"

namespace Games::cap3game1 {

int CalculMatematic::rightDigit(std::size_t place) const {
    const int divisor = place == 2 ? 1 : place == 1 ? 10 : 100;
    return resultat / divisor % 10;
}

void CalculMatematic::nextRightMove(TavroUtils::Interface::RightMove& move) {
    if (!canClick) {
        if (!IsMoving || !Robot || !Robot->activeInHierarchy()) return;
        const auto* body = Robot->getComponent<eng::PolygonCollider2D>();
        if (body && body->enabled()) move.tap(Robot);
        return;
    }
    if (NumPadColider.empty() || !NumPadColider[0]) return;
    const auto* key = NumPadColider[0]->getComponent<eng::BoxCollider2D>();
    if (key && !key->enabled()) return;  // an answer is being judged
    auto press = [&](bool empty, std::size_t place) {
        if (!empty) return;
        const auto digit = static_cast<std::size_t>(rightDigit(place));
        if (digit < NumPadColider.size()) move.tap(NumPadColider[digit]);
    };
    press(unitati_active, 2);
    press(zeci_active, 1);
    press(sute_Active, 0);
}

}  // namespace Games::cap3game1
