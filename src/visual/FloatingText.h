#pragma once
// A text that flies off: world text on a body, launched up and to the right.

#include <string>

#include "engine/core/math.h"

namespace eng {
class Object;
}

namespace TavroUtils::Visual {

class FloatingText {
public:
    // Made at the scene origin, as the position is not used; `font` names a font file of the
    // content ("" or missing: the default font).
    static eng::Object& makeFloatingText(const std::string& text, eng::Vec3 position, eng::Color c,
                                         const std::string& font);
};

}  // namespace TavroUtils::Visual
