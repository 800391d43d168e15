/*
 * Disables the object's 2D colliders on the first enable; the done flag makes later enables leave
 * their state alone.
 */
#include "src/data/NoCollider.h"

#include "engine/core/object.h"
#include "engine/physics/collider2d.h"

namespace TavroUtils::Interface::Android {

void NoCollider::onEnable() {
    if (done) return;
    done = true;
    for (eng::Collider2D* c : object().getComponents<eng::Collider2D>()) c->setEnabled(false);
}

}  // namespace TavroUtils::Interface::Android

ENG_COMPONENT(TavroUtils::Interface::Android::NoCollider);
