/*
 * Maps between screen pixels and world units for an orthographic view, and finds the main camera.
 * The conversions share pixelRect() and pixelsPerUnit(), which start from the current screen size
 * on each call, so a resize needs no update here. A camera joins the render system when enabled
 * and leaves it when disabled, if there is one.
 */
#include "engine/render/camera.h"

#include "engine/core/engine.h"
#include "engine/platform/screen.h"
#include "engine/render/render_system.h"

namespace eng {

ENG_COMPONENT(Camera);

Rect Camera::pixelRect() const {
    const platform::ScreenSize s = platform::screenSize();
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    const float x0 = clamp01(rect_.x), y0 = clamp01(rect_.y);
    // The far edges are clamped rather than the size, so a viewport reaching off the screen is
    // cut: x 0.5 with width 1 ends at 1 and covers 640 of 1280 pixels.
    const float x1 = clamp01(rect_.x + rect_.width), y1 = clamp01(rect_.y + rect_.height);
    return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

float Camera::pixelsPerUnit() const {
    const Rect r = pixelRect();
    // A viewport 720 pixels high at size 5 shows 10 units, so 72 pixels each.
    return size_ > 0 ? r.height / (2 * size_) : 1.0f;
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    const Rect r = pixelRect();
    const float ppu = pixelsPerUnit();
    // The viewport's centre shows the camera's position: at 72 pixels per unit, a point 144 pixels
    // to its right lies 2 units to the right.
    const Vec3 c = transform().position();
    return {c.x + (screen.x - r.center().x) / ppu, c.y + (screen.y - r.center().y) / ppu,
            c.z + screen.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const Rect r = pixelRect();
    const float ppu = pixelsPerUnit();
    const Vec3 c = transform().position();
    return {r.center().x + (world.x - c.x) * ppu, r.center().y + (world.y - c.y) * ppu,
            world.z - c.z};
}

Ray Camera::screenPointToRay(Vec2 screen) const {
    return {screenToWorldPoint({screen.x, screen.y, 0}), {0, 0, 1}};
}

Camera* Camera::main() {
    // The render system's answer is final, even when null; the searches below serve an engine
    // without one.
    if (auto* rs = Engine::current().system<RenderSystem>()) return rs->mainCamera();
    if (Object* o = Engine::current().findObject("Main Camera"))
        if (auto* c = o->getComponent<Camera>(); c && c->isActiveAndEnabled()) return c;
    for (Camera* c : Engine::current().findObjectsOfType<Camera>())
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

void Camera::onEnable() {
    if (auto* rs = engine().system<RenderSystem>()) rs->addCamera(*this);
}

void Camera::onDisable() {
    if (auto* rs = engine().system<RenderSystem>()) rs->removeCamera(*this);
}

}  // namespace eng
