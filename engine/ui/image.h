#pragma once
// A sprite stretched over the element's rectangle (or kept in proportion inside it with
// `preserveAspect`), tinted by the colour; without a sprite, a plain rectangle of the
// colour.

#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace eng::ui {

class Image : public Graphic {
public:
    Sprite* sprite() const { return sprite_.get(); }
    void setSprite(Sprite* s) { sprite_ = s; }
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on) { preserveAspect_ = on; }

    void drawGraphic(const UiPainter& painter, const Rect& screen) override;

    static void describe(Describe<Image>& d) {
        d.base<Graphic>()
            .field("sprite", &Image::sprite_)
            .field("preserveAspect", &Image::preserveAspect_);
    }

private:
    Ref<Sprite> sprite_;
    bool preserveAspect_ = false;
};

// `inner` of proportions width:height, as large as fits centred in `outer`.
Rect fitInside(Rect outer, float width, float height);

// Draws a texture over a screen rectangle.
void drawTextureIn(const UiPainter& painter, const TextureCache::Entry& texture, Rect screen,
                   Color tint);

}  // namespace eng::ui
