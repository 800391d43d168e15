/*
 * Derives the canvas's scale and size from the current screen, and keeps it registered with the UI
 * system while enabled.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/platform/screen.h"
#include "engine/ui/ui_system.h"

namespace eng::ui {

ENG_COMPONENT(Canvas);

float Canvas::scaleFactor() const {
    if (!scaleWithScreen_ || referenceResolution_.x <= 0 || referenceResolution_.y <= 0) return 1;
    const platform::ScreenSize s = platform::screenSize();
    // Blending logarithms makes the mix geometric: a 2560x720 screen against 1280x720 gives 1 and
    // 0, so a match of 0.5 yields 2^0.5, about 1.41.
    const float byWidth = std::log2(static_cast<float>(s.width) / referenceResolution_.x);
    const float byHeight = std::log2(static_cast<float>(s.height) / referenceResolution_.y);
    return std::exp2(lerp(byWidth, byHeight, clamp01(match_)));
}

Rect Canvas::rect() const {
    const platform::ScreenSize s = platform::screenSize();
    const float k = scaleFactor();
    return {0, 0, static_cast<float>(s.width) / k, static_cast<float>(s.height) / k};
}

void Canvas::onEnable() {
    if (auto* ui = engine().system<UiSystem>()) ui->addCanvas(*this);
}

void Canvas::onDisable() {
    if (auto* ui = engine().system<UiSystem>()) ui->removeCanvas(*this);
}

}  // namespace eng::ui
