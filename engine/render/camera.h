#pragma once
// An orthographic camera: it shows `size` world units above and below its position, as
// wide as its viewport's proportions make it, looking along +z. Its viewport is a
// rectangle of the screen in normalised coordinates (0..1, y from the bottom); the screen
// outside every viewport stays black. Cameras draw in order of depth, each first filling
// its viewport with its background colour. The camera on "Main Camera" is the main one.
//
// Screen points are pixels with the origin at the bottom-left corner (y up); a screen
// point's z is a distance along the view. The camera's rotation is not used.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/render/rect.h"

namespace eng {

struct Ray {
    Vec3 origin;
    Vec3 direction;
};

class Camera : public Component {
public:
    // Half the view's height in world units.
    float orthographicSize() const { return size_; }
    void setOrthographicSize(float size) { size_ = size; }
    Color backgroundColor() const { return background_; }
    void setBackgroundColor(Color c) { background_ = c; }
    // The normalised viewport rectangle.
    Rect rect() const { return rect_; }
    void setRect(Rect r) { rect_ = r; }
    float depth() const { return depth_; }
    void setDepth(float d) { depth_ = d; }
    // Whether the viewport is filled with the background before drawing.
    bool clears() const { return clear_; }

    // The viewport in screen pixels (y from the bottom).
    Rect pixelRect() const;
    float aspect() const;
    // Screen pixels per world unit.
    float pixelsPerUnit() const;

    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    Ray screenPointToRay(Vec2 screen) const;

    // The main camera: the enabled camera on the object "Main Camera", else the first
    // enabled camera in the scene; null when there is none.
    static Camera* main();

    static void describe(Describe<Camera>& d) {
        d.field("size", &Camera::size_)
            .field("backgroundColor", &Camera::background_)
            .field("rect", &Camera::rect_)
            .field("depth", &Camera::depth_)
            .field("clear", &Camera::clear_);
    }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    float size_ = 5;
    Color background_{0.19f, 0.30f, 0.47f, 1};
    Rect rect_{0, 0, 1, 1};
    float depth_ = 0;
    bool clear_ = true;
};

}  // namespace eng
