#include "src/interface/UI/InterfaceCanvasElement.h"

#include "engine/core/object.h"

namespace TavroUtils::Interface::UI {

void InterfaceCanvasElement::awake() {
    canvas = object().getComponent<eng::ui::Canvas>();
}

void InterfaceCanvasElement::show(bool shown) {
    object().setActive(shown);
}

}  // namespace TavroUtils::Interface::UI
