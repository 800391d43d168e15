/*
 * Carries out a click by raising the event, then making the configured calls.
 */
#include "engine/ui/button.h"

namespace eng::ui {

ENG_COMPONENT(Button);

void Button::click() {
    onClick.raise();
    callAll(clickCalls);
}

}  // namespace eng::ui
