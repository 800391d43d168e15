/*
 * Gives dialogs their shared plumbing: it finds the canvas on the dialog's own object, switches
 * that object on or off and keeps the input block that releaseInput ends.
 */
#include "src/interface/UI/InterfaceCanvasElement.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/input/input.h"

namespace TavroUtils::Interface::UI {

void InterfaceCanvasElement::awake() {
    canvas = object().getComponent<eng::ui::Canvas>();
}

void InterfaceCanvasElement::show(bool shown) {
    object().setActive(shown);
}

void InterfaceCanvasElement::blockInput(const char* reason) {
    inputBlock = eng::Input::of(engine()).block(reason);
}

}  // namespace TavroUtils::Interface::UI
