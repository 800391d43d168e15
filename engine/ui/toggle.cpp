/*
 * Keeps the on state and the graphic's enabled flag in step, raising the event only for a real
 * change.
 */
#include "engine/ui/toggle.h"

namespace eng::ui {

ENG_COMPONENT(Toggle);

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    setIsOnWithoutNotify(on);
    onValueChanged.raise(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showState();
}

void Toggle::showState() {
    if (Graphic* g = graphic_.get()) g->setEnabled(isOn_);
}

}  // namespace eng::ui
