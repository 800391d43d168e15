/*
 * Polls the object's text each frame; while there is no text component, FontSize keeps its last
 * value.
 */
#include "src/visual/ActualFontSize.h"

#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace TavroUtils::Visual {

ENG_COMPONENT(ActualFontSize);

void ActualFontSize::update() {
    if (const auto* text = object().getComponent<eng::ui::Text>())
        FontSize = static_cast<float>(text->fontSizeUsed());
}

}  // namespace TavroUtils::Visual
