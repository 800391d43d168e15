#pragma once
// A message over the menu with yes and no buttons, with yes, no and a countdown, or with
// one OK button. Opening it switches the sprite buttons' pointer input off; a press (or
// the countdown reaching 0, which counts as no) is announced one frame later through
// MessageBoxButtonPressed, after which pointer input comes back and the box hides. Opening
// drops the previous listeners: a caller listens after it has opened the box. Nothing else
// closes it.

#include <cstdint>
#include <string>

#include "engine/core/event.h"
#include "engine/core/task.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "src/interface/UI/InterfaceCanvasElement.h"

namespace TavroUtils::Interface::UI {

class MessageBox : public InterfaceCanvasElement {
public:
    enum class MessageBoxType { YES_NO_TIMEOUT = 0, YES_NO = 1, OK = 2 };
    enum class MessageBoxButton { YES = 0, NO = 1, OK = 2 };
    using MessageBoxButtonDeleage = void(MessageBoxButton button);

    // Where the message shows the seconds left.
    static constexpr const char* TIMER_MARKER = "%T%";

    eng::Event<MessageBoxButtonDeleage> MessageBoxButtonPressed;

    eng::Ref<eng::ui::Button> yesButton;
    eng::Ref<eng::ui::Button> noButton;
    eng::Ref<eng::ui::Button> okButton;
    eng::Ref<eng::ui::Text> textField;

    MessageBoxType currentType = MessageBoxType::OK;
    std::string currentMessage;
    std::int32_t currentTime = 0;

    void Activate(MessageBoxType type, const std::string& message, int seconds);
    void Activate() override;
    // Refused: the box closes only through its buttons or its countdown.
    void closeMe() override;

    static void describe(eng::Describe<MessageBox>& d) {
        d.base<InterfaceCanvasElement>()
            .field("yesButton", &MessageBox::yesButton)
            .field("noButton", &MessageBox::noButton)
            .field("okButton", &MessageBox::okButton)
            .field("textField", &MessageBox::textField)
            .method("countdownTick", &MessageBox::countdownTick);
    }

private:
    void pressed(MessageBoxButton button);
    void countdownTick();
    eng::Task announce(MessageBoxButton button);
    std::string withTime() const;

    bool initDone = false;
    // Set by the first press after opening: a second press in the frame before the box
    // hides would announce a second answer.
    bool answered = false;
};

}  // namespace TavroUtils::Interface::UI
