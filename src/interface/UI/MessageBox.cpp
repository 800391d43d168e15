/*
 * Opens a question or notice, waits for a button or the countdown, and turns the first answer into
 * one event. The three-argument Activate stores the type, text and seconds that the plain Activate
 * then shows. Button clicks and the last tick meet in pressed, which stops the timer and starts
 * announce. Listeners get the answer before the input block is released and the object hidden.
 */
#include "src/interface/UI/MessageBox.h"

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace TavroUtils::Interface::UI {

void MessageBox::Activate(MessageBoxType type, const std::string& message, int seconds) {
    blockInput("message box");
    currentType = type;
    currentMessage = message;
    currentTime = seconds;
    Activate();
}

void MessageBox::Activate() {
    // The click listeners stay on the buttons between openings, so they are added once; adding
    // them again would call pressed several times per click.
    if (!initDone) {
        if (yesButton) yesButton->onClick.add(*this, [this] { pressed(MessageBoxButton::YES); });
        if (noButton) noButton->onClick.add(*this, [this] { pressed(MessageBoxButton::NO); });
        if (okButton) okButton->onClick.add(*this, [this] { pressed(MessageBoxButton::OK); });
        initDone = true;
    }
    MessageBoxButtonPressed.clear();
    answered = false;
    show(true);
    const bool yesNo = currentType != MessageBoxType::OK;
    if (yesButton) yesButton->object().setActive(yesNo);
    if (noButton) noButton->object().setActive(yesNo);
    if (okButton) okButton->object().setActive(!yesNo);
    if (textField) textField->setText(currentMessage);
    if (currentType == MessageBoxType::YES_NO_TIMEOUT) {
        if (textField) textField->setText(withTime());
        invokeRepeating("countdownTick", 1, 1);
    }
}

void MessageBox::closeMe() {
    eng::log::warning("Messagebox cannot be force closed!");
}

std::string MessageBox::withTime() const {
    std::string text = currentMessage;
    const std::string marker = TIMER_MARKER;
    const std::string seconds = std::to_string(currentTime);
    // The search resumes behind the inserted digits, so they are not scanned again; with 5 seconds
    // left, "Wait %T% s" becomes "Wait 5 s".
    for (std::size_t at = text.find(marker); at != std::string::npos;
         at = text.find(marker, at + seconds.size()))
        text.replace(at, marker.size(), seconds);
    return text;
}

void MessageBox::countdownTick() {
    --currentTime;
    if (textField) textField->setText(withTime());
    // Started with 3 seconds, the ticks show 2, 1 and 0, and the third one answers no.
    if (currentTime == 0) pressed(MessageBoxButton::NO);
}

void MessageBox::pressed(MessageBoxButton button) {
    cancelInvoke();
    if (answered) return;
    answered = true;
    startTask(announce(button));
}

eng::Task MessageBox::announce(MessageBoxButton button) {
    co_await eng::nextFrame();
    if (MessageBoxButtonPressed.hasListeners()) MessageBoxButtonPressed.raise(button);
    releaseInput();
    show(false);
}

}  // namespace TavroUtils::Interface::UI

ENG_COMPONENT(TavroUtils::Interface::UI::MessageBox);
