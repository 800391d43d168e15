#pragma once
// Pixels written by code (a RawTexture: the video player's frames) stretched over the
// element's rectangle, tinted by the colour.

#include "engine/core/ref.h"
#include "engine/render/raw_texture.h"
#include "engine/ui/graphic.h"

namespace eng::ui {

class RawImage : public Graphic {
public:
    RawTexture* texture() const { return texture_.get(); }
    void setTexture(RawTexture* t) { texture_ = t; }

    void drawGraphic(const UiPainter& painter, const Rect& screen) override;

    static void describe(Describe<RawImage>& d) { d.base<Graphic>(); }

private:
    Ref<RawTexture> texture_;
};

}  // namespace eng::ui
