/*
 * Builds a text object with a physics body and pushes it off once through Geom::launchObj; nothing
 * here removes the object, so that is left to the caller.
 */
#include "src/visual/FloatingText.h"

#include "engine/core/engine.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/font.h"
#include "engine/render/world_text.h"
#include "src/visual/Geom.h"

namespace TavroUtils::Visual {

eng::Object& FloatingText::makeFloatingText(const std::string& text, eng::Vec3, eng::Color c,
                                            const std::string& font) {
    eng::Object& object = eng::engine().createObject("floatingT");
    auto& label = object.addComponent<eng::WorldText>();
    label.setColor(c);
    if (!font.empty()) label.setFont(eng::engine().assets().load<eng::Font>(font).get());
    label.setText(text);
    auto& body = object.addComponent<eng::Rigidbody2D>();
    const eng::Vec3 from = object.transform().position();
    // The text's size in world units: its font size per line, half of it per character.
    const float height = label.fontSize();
    const float width = height * 0.5f * static_cast<float>(text.size());
    // Only the direction counts, as the force is always 40. Font size 2 and "+10" give width 3 and
    // a target 9 across and 6 up; longer texts fly flatter.
    Geom::launchObj(body, from, {from.x + 3 * width, from.y + 3 * height, from.z}, 40);
    return object;
}

}  // namespace TavroUtils::Visual
