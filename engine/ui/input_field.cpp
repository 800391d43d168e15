/*
 * Edits a line of UTF-8 text at its end. Typing, Backspace and setText() all pass through
 * filtered(), so the content type and limit apply to each of them, and onValueChanged is raised
 * only when the stored text differs. Editing starts with click() and stops in endEdit(), which
 * also turns SDL's text input off.
 */
#include "engine/ui/input_field.h"

#include <SDL.h>

#include <algorithm>

namespace eng::ui {

ENG_COMPONENT(InputField);

const std::vector<std::pair<std::string, InputField::ContentType>>& enumEntries(
    InputField::ContentType) {
    static const std::vector<std::pair<std::string, InputField::ContentType>> entries{
        {"Standard", InputField::ContentType::Standard},
        {"DigitsOnly", InputField::ContentType::DigitsOnly}};
    return entries;
}

namespace {

// The length of the UTF-8 sequence that starts with `lead`.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    return 4;
}

}  // namespace

std::string InputField::filtered(const std::string& text) const {
    std::string out;
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        // Capped at the bytes left, so a sequence cut short at the end of the text is not read
        // past it.
        const std::size_t len =
            std::min(sequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        const bool digit = len == 1 && text[i] >= '0' && text[i] <= '9';
        const bool control = len == 1 && static_cast<unsigned char>(text[i]) < 0x20;
        const bool wanted = contentType_ == ContentType::DigitsOnly ? digit : !control;
        if (wanted) {
            // The limit counts kept characters, not bytes or rejected ones: DigitsOnly with a
            // limit of 3 turns "1a234" into "123".
            if (characterLimit_ > 0 && count >= static_cast<std::size_t>(characterLimit_)) break;
            out.append(text, i, len);
            ++count;
        }
        i += len;
    }
    return out;
}

void InputField::setText(std::string text) {
    text = filtered(text);
    // A rejected key ends here without an event: "12" plus "a" in DigitsOnly filters back to "12".
    if (text == text_) return;
    text_ = std::move(text);
    show();
    onValueChanged.raise(text_);
}

void InputField::click() {
    if (focused_) return;
    focused_ = true;
    SDL_StartTextInput();
    show();
}

void InputField::deselected() {
    endEdit();
}

void InputField::onDisable() {
    Selectable::onDisable();
    endEdit();
}

void InputField::endEdit() {
    if (!focused_) return;
    // Cleared before onEndEdit is raised, so a listener that leads back here returns at once and
    // the event is not raised twice.
    focused_ = false;
    SDL_StopTextInput();
    show();
    onEndEdit.raise(text_);
}

void InputField::keyDown(int key) {
    if (!focused_) return;
    if (key == SDLK_BACKSPACE && !text_.empty()) {
        // Steps back over continuation bytes (10xxxxxx) to the lead byte, so a two-byte "é" is
        // removed whole.
        std::size_t cut = text_.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
        std::string shorter = text_.substr(0, cut);
        setText(std::move(shorter));
    } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        endEdit();
    }
}

void InputField::typed(const std::string& utf8) {
    if (focused_) setText(text_ + utf8);
}

void InputField::show() {
    // A bar after the text shows where typing goes.
    if (Text* t = textComponent_.get()) t->setText(focused_ ? text_ + "|" : text_);
    if (Graphic* p = placeholder_.get()) p->setEnabled(text_.empty() && !focused_);
}

}  // namespace eng::ui
