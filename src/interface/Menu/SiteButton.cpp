/*
 * Subscribes to its object's mouse events at start and, on a click, picks an address and passes
 * its opening to the gated action.
 */
#include "src/interface/Menu/SiteButton.h"

#include "engine/platform/system_actions.h"
#include "src/events/MouseEventSystem.h"
#include "src/interface/Menu/ProductAddress.h"

namespace TavroUtils::Interface {

using ::TavroUtils::Events::MouseEventType;

void SiteButton::start() {
    object().getOrAddComponent<::TavroUtils::Events::MouseEventSystem>().MouseEvent.add(
        this, &SiteButton::onMouse);
}

void SiteButton::onMouse(eng::Object&, MouseEventType type) {
    if (type != MouseEventType::CLICK) return;
    // A url set on the button wins, and the product settings are then not asked.
    const std::string address = url.empty() ? productAddress(ProductAddress::SITE) : url;
    if (address.empty()) return;
    gated_.run(gate.get(), object(), [address] { eng::platform::openWithSystem(address); });
}

}  // namespace TavroUtils::Interface

ENG_COMPONENT(TavroUtils::Interface::SiteButton);
