#pragma once
// An on/off control: a click flips it. Its `graphic` (a check mark) is shown while it is
// on; onValueChanged is raised with the new state on every change.

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace eng::ui {

class Toggle : public Selectable {
public:
    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    Graphic* graphic() const { return graphic_.get(); }
    void setGraphic(Graphic* g) { graphic_ = g; }

    Event<void(bool)> onValueChanged;

    void click() override { setIsOn(!isOn_); }

    static void describe(Describe<Toggle>& d) {
        d.base<Selectable>().field("isOn", &Toggle::isOn_).field("graphic", &Toggle::graphic_);
    }

protected:
    void start() override { showState(); }

private:
    void showState();

    bool isOn_ = true;
    Ref<Graphic> graphic_;
};

}  // namespace eng::ui
