#pragma once
// The size an SVG picture declares on its root element, read without drawing it: drawing a
// picture at its own size only to learn that size took most of a scene's loading (a
// 2000x1125 background, about 100 ms).

#include <optional>
#include <string_view>

namespace eng {

struct SvgSize {
    int width;
    int height;
};

// The width and height of the root <svg> element in pixels, rounded up as the rasteriser
// rounds them, when the document is well-formed and both are plain positive numbers
// (optionally in "px"); otherwise nothing, and the picture has to be drawn to be measured.
std::optional<SvgSize> declaredSvgSize(std::string_view svg);

}  // namespace eng
