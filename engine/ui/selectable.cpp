/*
 * Tracks a control's pressed state and tints its target graphic to match. Each state change here
 * ends in refreshLook(), where disabled wins over pressed.
 */
#include "engine/ui/selectable.h"

#include "engine/core/object.h"

namespace eng::ui {

Graphic* Selectable::targetGraphic() const {
    return targetGraphic_ ? targetGraphic_.get() : object().getComponent<Graphic>();
}

void Selectable::setInteractable(bool on) {
    interactable_ = on;
    // Drops a press in progress, so turning the control back on does not show it as pressed.
    if (!on) pressed_ = false;
    refreshLook();
}

void Selectable::pointerDown(Vec2) {
    pressed_ = true;
    refreshLook();
}

void Selectable::pointerUp(Vec2, bool) {
    pressed_ = false;
    refreshLook();
}

void Selectable::onDisable() {
    pressed_ = false;
    refreshLook();
}

void Selectable::refreshLook() {
    if (Graphic* g = targetGraphic())
        g->setStateTint(!interactable_ ? disabledColor : (pressed_ ? pressedColor : normalColor));
}

}  // namespace eng::ui
