#pragma once
// The base of the controls (button, slider, toggle, input field). A control reacts to the
// pointer when it is interactable, enabled and on an active object, and when a graphic of
// its own object or of its descendants is the topmost graphic under the pointer. Its look
// follows its state: the target graphic (by default the graphic on the same object) is
// tinted by the normal, pressed or disabled colour.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/ui/graphic.h"

namespace eng::ui {

class Selectable : public Component {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    bool isPressed() const { return pressed_; }
    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* g) { targetGraphic_ = g; }

    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // What the UI system tells a control; positions in screen pixels.
    virtual void pointerDown(Vec2 at);
    virtual void drag(Vec2) {}
    virtual void pointerUp(Vec2 at, bool inside);
    virtual void click() {}
    virtual void selected() {}
    virtual void deselected() {}
    virtual void keyDown(int) {}
    virtual void typed(const std::string&) {}

    static void describe(Describe<Selectable>& d) {
        d.field("interactable", &Selectable::interactable_)
            .field("targetGraphic", &Selectable::targetGraphic_)
            .field("normalColor", &Selectable::normalColor)
            .field("pressedColor", &Selectable::pressedColor)
            .field("disabledColor", &Selectable::disabledColor);
    }

protected:
    // A subclass that overrides these calls them.
    void onEnable() override { refreshLook(); }
    void onDisable() override;
    void refreshLook();

private:
    bool interactable_ = true;
    bool pressed_ = false;
    Ref<Graphic> targetGraphic_;
};

}  // namespace eng::ui
