#pragma once
// Copies, every frame, the size its object's UI text is drawn at after best fit into
// `FontSize`.

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace TavroUtils::Visual {

class ActualFontSize : public eng::Component {
public:
    float FontSize = 0;

    static void describe(eng::Describe<ActualFontSize>& d) {
        d.field("FontSize", &ActualFontSize::FontSize);
    }

protected:
    void update() override;
};

}  // namespace TavroUtils::Visual
