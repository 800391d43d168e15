#pragma once
// Which of SDL's renderers draws into the window. The accelerated one is the best choice on
// a real graphics card; where the OpenGL driver is itself a rasteriser on the CPU (Mesa's
// llvmpipe, softpipe, swrast: a machine without a graphics card, a virtual display), SDL's
// own software renderer draws the same frames for far less work.

#include <optional>
#include <string_view>

namespace eng {

enum class RendererChoice {
    Auto,         // accelerated, unless its OpenGL driver draws in software
    Accelerated,  // accelerated whatever its driver
    Software,     // SDL's software renderer
};

// "auto", "accelerated" or "software"; nullopt for another name.
std::optional<RendererChoice> rendererChoiceNamed(std::string_view name);

// Whether an OpenGL renderer string (GL_RENDERER) names a driver that rasterises on the CPU:
// "llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer" (swrast).
bool isSoftwareRasteriser(std::string_view glRenderer);

}  // namespace eng
