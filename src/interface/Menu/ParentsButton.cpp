/*
 * Leads from a click to a scene load: start() registers onMouse(), which hands the load to gated_
 * together with the gate.
 */
#include "src/interface/Menu/ParentsButton.h"

#include "engine/core/object.h"
#include "src/events/MouseEventSystem.h"
#include "src/interface/Navigation/Navigator.h"

namespace TavroUtils::Interface {

using ::TavroUtils::Events::MouseEventType;

void ParentsButton::start() {
    object().getOrAddComponent<::TavroUtils::Events::MouseEventSystem>().MouseEvent.add(
        this, &ParentsButton::onMouse);
}

void ParentsButton::onMouse(eng::Object&, MouseEventType type) {
    if (type != MouseEventType::CLICK) return;
    // The scene name is copied at the click, so a later change to the field does not affect this
    // request.
    gated_.run(gate.get(), object(),
               [target = scene] { Navigation::Navigator::getInstance().LoadLevel(target); });
}

}  // namespace TavroUtils::Interface

ENG_COMPONENT(TavroUtils::Interface::ParentsButton);
