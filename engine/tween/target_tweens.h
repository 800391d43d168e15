#pragma once
// Tweens of the drawn things: the colour and alpha of sprite renderers, world texts, UI
// graphics (images, texts) and line renderers (both ends), and the anchored position of a
// UI rectangle. Each is linked to the object of its target.

#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace eng::tween {

Tween color(SpriteRenderer& target, Color end, float seconds);
Tween fade(SpriteRenderer& target, float alpha, float seconds);
Tween color(WorldText& target, Color end, float seconds);
Tween fade(WorldText& target, float alpha, float seconds);
Tween color(ui::Graphic& target, Color end, float seconds);
Tween fade(ui::Graphic& target, float alpha, float seconds);
Tween color(LineRenderer& target, Color end, float seconds);
Tween fade(LineRenderer& target, float alpha, float seconds);
Tween anchorPos(ui::RectTransform& target, Vec2 end, float seconds);

}  // namespace eng::tween
