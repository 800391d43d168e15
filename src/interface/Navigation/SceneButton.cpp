/*
 * Passes a click on the object to the shared navigator. LoadLevel's result is kept in opened, so a
 * refused load leaves the button usable, while an accepted one makes it ignore later clicks.
 */
#include "src/interface/Navigation/SceneButton.h"

#include "src/events/MouseEventSystem.h"
#include "src/interface/Navigation/Navigator.h"

namespace TavroUtils::Interface::Navigation {

using ::TavroUtils::Events::MouseEventType;

void SceneButton::start() {
    object().getOrAddComponent<::TavroUtils::Events::MouseEventSystem>().MouseEvent.add(
        this, &SceneButton::onMouse);
}

void SceneButton::onMouse(eng::Object&, MouseEventType type) {
    Navigator& navigator = Navigator::getInstance();
    if (type != MouseEventType::CLICK || opened || navigator.isLoading()) return;
    opened = navigator.LoadLevel(sceneName);
}

}  // namespace TavroUtils::Interface::Navigation

ENG_COMPONENT(TavroUtils::Interface::Navigation::SceneButton);
