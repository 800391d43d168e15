#pragma once
// The main menu's close button: a click, or the Escape key, quits the app.

#include "src/interface/Menu/InterfaceButton.h"

namespace eng {
class Object;
}

namespace TavroUtils::Events {
enum class MouseEventType;
}

namespace TavroUtils::Interface {

class InterfaceCloseButton : public InterfaceButton {
public:
    static void CloseApp();

    static void describe(eng::Describe<InterfaceCloseButton>& d) { d.base<InterfaceButton>(); }

protected:
    void start() override;
    void update() override;

private:
    void onMouse(eng::Object& target, ::TavroUtils::Events::MouseEventType type);
};

}  // namespace TavroUtils::Interface
