#include "src/interface/UI/CuprinsCanvas.h"

namespace TavroUtils::Interface::UI {

void CuprinsCanvas::start() {
    if (closeButton) closeButton->onClick.add(*this, [this] { closeMe(); });
}

void CuprinsCanvas::Activate() {
    blockInput("table of contents");
    show(true);
}

void CuprinsCanvas::closeMe() {
    show(false);
    // A delayed call, not a task: the dialog's object is hidden by now.
    invoke("dispatchClosed", 0.1f);
}

}  // namespace TavroUtils::Interface::UI

ENG_COMPONENT(TavroUtils::Interface::UI::CuprinsCanvas);
