/*
 * Quits the app through CloseApp(), reached from the pointer listener and from the key check in
 * update(). The listener is registered in start() only where the platform can quit.
 */
#include "src/interface/Menu/InterfaceCloseButton.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/system_actions.h"
#include "src/events/MouseEventSystem.h"

namespace TavroUtils::Interface {

using ::TavroUtils::Events::MouseEventType;

void InterfaceCloseButton::CloseApp() {
    eng::platform::quitApplication(eng::engine());
}

void InterfaceCloseButton::start() {
    // A page is not quit: in the browser the button is not shown.
    if (!eng::platform::canQuit()) {
        // Returning here also leaves the shared event processor's captureMouseMouveEvents
        // untouched.
        object().setActive(false);
        return;
    }
    object().getOrAddComponent<::TavroUtils::Events::MouseEventSystem>().MouseEvent.add(
        this, &InterfaceCloseButton::onMouse);
    ::TavroUtils::Events::MouseEventProccessor::Instance().captureMouseMouveEvents = true;
}

void InterfaceCloseButton::update() {
    // The key is polled every update, so Escape works wherever the pointer is.
    if (eng::Input::of(engine()).keyDown(eng::KeyCode::Escape)) CloseApp();
}

void InterfaceCloseButton::onMouse(eng::Object&, MouseEventType type) {
    if (type == MouseEventType::CLICK) CloseApp();
}

}  // namespace TavroUtils::Interface

ENG_COMPONENT(TavroUtils::Interface::InterfaceCloseButton);
