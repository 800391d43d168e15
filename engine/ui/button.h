#pragma once
// A control that raises onClick when it is pressed and released with the pointer still
// over it.

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace eng::ui {

class Button : public Selectable {
public:
    Event<void()> onClick;

    void click() override;

    static void describe(Describe<Button>& d) { d.base<Selectable>(); }
};

}  // namespace eng::ui
