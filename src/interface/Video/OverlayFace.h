#pragma once
// Shows a picture in the UI while its own object is active. World sprites are drawn under
// the UI, so a sprite button that must stay visible over the full-screen video carries its
// picture (its face) in the canvas, at the same place on the screen; hiding the button
// hides its face with it.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace TavroUtils::Interface::Video {

class OverlayFace : public eng::Component {
public:
    eng::Ref<eng::Object> face;

    static void describe(eng::Describe<OverlayFace>& d) { d.field("face", &OverlayFace::face); }

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace TavroUtils::Interface::Video
