#pragma once
// The table of contents ("cuprins"), authored in the menu scene: opening it switches the
// sprite buttons' pointer input off; its close button hides it and tells the menu 0.1
// seconds later.

#include "engine/ui/button.h"
#include "src/interface/UI/InterfaceCanvasElement.h"

namespace TavroUtils::Interface::UI {

class CuprinsCanvas : public InterfaceCanvasElement {
public:
    eng::Ref<eng::ui::Button> closeButton;

    void Activate() override;
    void closeMe() override;

    static void describe(eng::Describe<CuprinsCanvas>& d) {
        d.base<InterfaceCanvasElement>()
            .field("closeButton", &CuprinsCanvas::closeButton)
            .method("dispatchClosed", &CuprinsCanvas::dispatchClosed);
    }

protected:
    void start() override;
};

}  // namespace TavroUtils::Interface::UI
