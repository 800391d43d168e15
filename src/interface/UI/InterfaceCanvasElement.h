#pragma once
// The base of the menu's dialogs (message box, settings, table of contents): opened with
// Activate, closed with closeMe, and telling the opener through ElementClosed. A dialog is
// an object of the menu scene with its own UI canvas, hidden until it is opened.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/registry.h"
#include "engine/ui/canvas.h"

namespace TavroUtils::Interface::UI {

class InterfaceCanvasElement : public eng::Component {
public:
    eng::Event<void(InterfaceCanvasElement&)> ElementClosed;

    virtual void Activate() = 0;
    virtual void closeMe() = 0;

    static void describe(eng::Describe<InterfaceCanvasElement>&) {}

protected:
    void awake() override;
    // Raises ElementClosed with this dialog.
    virtual void dispatchClosed() { ElementClosed.raise(*this); }
    void show(bool shown);

    eng::Ref<eng::ui::Canvas> canvas;
};

}  // namespace TavroUtils::Interface::UI
