#pragma once
// A line of text the child types into. A click selects the field and starts editing;
// typed text is added at the end (only digits in DigitsOnly mode, up to
// `characterLimit` characters when it is above 0), Backspace takes the last character
// away. Return, or selecting anything else, ends the editing: onEndEdit is raised with
// the text. The field shows its text through `textComponent`, and its `placeholder`
// while the text is empty.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace eng::ui {

class InputField : public Selectable {
public:
    enum class ContentType { Standard, DigitsOnly };

    const std::string& text() const { return text_; }
    // Sets the text (filtered by the content type and limit); raises onValueChanged when it
    // changed.
    void setText(std::string text);
    ContentType contentType() const { return contentType_; }
    void setContentType(ContentType t) { contentType_ = t; }
    int characterLimit() const { return characterLimit_; }
    void setCharacterLimit(int n) { characterLimit_ = n; }
    bool isFocused() const { return focused_; }
    Text* textComponent() const { return textComponent_.get(); }
    void setTextComponent(Text* t) {
        textComponent_ = t;
        show();
    }
    Graphic* placeholder() const { return placeholder_.get(); }
    void setPlaceholder(Graphic* g) {
        placeholder_ = g;
        show();
    }

    Event<void(const std::string&)> onValueChanged;
    Event<void(const std::string&)> onEndEdit;

    void click() override;
    void deselected() override;
    void keyDown(int key) override;
    void typed(const std::string& utf8) override;

    static void describe(Describe<InputField>& d) {
        d.base<Selectable>()
            .field("text", &InputField::text_)
            .field("contentType", &InputField::contentType_)
            .field("characterLimit", &InputField::characterLimit_)
            .field("textComponent", &InputField::textComponent_)
            .field("placeholder", &InputField::placeholder_);
    }

protected:
    void start() override { show(); }
    void onDisable() override;

private:
    std::string filtered(const std::string& text) const;
    void endEdit();
    void show();

    std::string text_;
    ContentType contentType_ = ContentType::Standard;
    int characterLimit_ = 0;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    bool focused_ = false;
};

const std::vector<std::pair<std::string, InputField::ContentType>>& enumEntries(
    InputField::ContentType);

}  // namespace eng::ui
