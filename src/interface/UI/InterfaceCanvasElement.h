#pragma once
// The base of the menu's dialogs (message box, settings, table of contents): opened with
// Activate, closed with closeMe, and telling the opener through ElementClosed. A dialog is
// an object of the menu scene with its own UI canvas, hidden until it is opened. An open
// dialog holds the world's pointer input blocked until its opener lets it go.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/registry.h"
#include "engine/input/input_block.h"
#include "engine/ui/canvas.h"

namespace TavroUtils::Interface::UI {

class InterfaceCanvasElement : public eng::Component {
public:
    eng::Event<void(InterfaceCanvasElement&)> ElementClosed;

    virtual void Activate() = 0;
    virtual void closeMe() = 0;
    // Lets go of the pointer block taken when the dialog opened.
    void releaseInput() { inputBlock.release(); }

    static void describe(eng::Describe<InterfaceCanvasElement>&) {}

protected:
    void awake() override;
    // Raises ElementClosed with this dialog.
    virtual void dispatchClosed() { ElementClosed.raise(*this); }
    void show(bool shown);
    // Blocks the pointer under the dialog while it is open.
    void blockInput(const char* reason);

    eng::Ref<eng::ui::Canvas> canvas;
    eng::InputBlock inputBlock;
};

}  // namespace TavroUtils::Interface::UI
