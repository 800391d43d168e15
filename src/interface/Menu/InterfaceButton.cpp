/*
 * Readies a menu object for pointer events when it wakes, and leaves objects that carry a UI image
 * untouched.
 */
#include "src/interface/Menu/InterfaceButton.h"

#include "engine/ui/image.h"
#include "src/events/MouseEventSystem.h"

namespace TavroUtils::Interface {

void InterfaceButton::awake() {
    if (object().getComponent<eng::ui::Image>()) return;
    object().getOrAddComponent<Events::MouseEventSystem>();
    // This flag sits on the shared processor, so it holds beyond this one button.
    Events::MouseEventProccessor::Instance().captureMouseMouveEvents = true;
}

}  // namespace TavroUtils::Interface

ENG_COMPONENT(TavroUtils::Interface::InterfaceButton);
