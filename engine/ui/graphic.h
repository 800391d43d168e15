#pragma once
// The base of everything the UI draws (images, raw images, texts). A graphic fills its
// object's RectTransform. With `raycastTarget` it catches the pointer: the topmost such
// graphic under the pointer decides which control, if any, reacts.

#include <SDL.h>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/render/draw_commands.h"
#include "engine/render/rect.h"
#include "engine/render/texture_cache.h"

namespace eng::ui {

class RectTransform;

// What a graphic draws with: screen rectangles become SDL's (origin top-left).
struct UiPainter {
    DrawCommands* draw = nullptr;
    TextureCache* textures = nullptr;
    int screenHeight = 0;
    SDL_FRect toSdl(Rect r) const {
        return {r.x, static_cast<float>(screenHeight) - (r.y + r.height), r.width, r.height};
    }
};

class Graphic : public Component {
public:
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }
    // The colour a control lays over this graphic for its state (pressed, disabled).
    void setStateTint(Color tint) { tint_ = tint; }
    // The colour drawn: the graphic's colour times its control's state tint.
    Color shownColor() const {
        return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
    }

    RectTransform* rectTransform() const;
    virtual void drawGraphic(const UiPainter& painter, const Rect& screen) = 0;

    static void describe(Describe<Graphic>& d) {
        d.field("color", &Graphic::color_).field("raycastTarget", &Graphic::raycastTarget_);
    }

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
};

}  // namespace eng::ui
