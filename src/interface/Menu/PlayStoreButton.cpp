/*
 * Subscribes to its object's mouse events at start and, on a click, hands the opening of the store
 * address to the gated action together with the gate reference.
 */
#include "src/interface/Menu/PlayStoreButton.h"

#include "engine/platform/system_actions.h"
#include "src/events/MouseEventSystem.h"
#include "src/interface/Menu/ProductAddress.h"

namespace TavroUtils::Interface {

using ::TavroUtils::Events::MouseEventType;

void PlayStoreButton::start() {
    object().getOrAddComponent<::TavroUtils::Events::MouseEventSystem>().MouseEvent.add(
        this, &PlayStoreButton::onMouse);
}

void PlayStoreButton::onMouse(eng::Object&, MouseEventType type) {
    if (type != MouseEventType::CLICK) return;
    const std::string address = productAddress(ProductAddress::STORE);
    // With no address set the click ends here, before the gate is involved.
    if (address.empty()) return;
    gated_.run(gate.get(), object(), [address] { eng::platform::openWithSystem(address); });
}

}  // namespace TavroUtils::Interface

ENG_COMPONENT(TavroUtils::Interface::PlayStoreButton);
