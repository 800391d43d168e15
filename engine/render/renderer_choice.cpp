/*
 * Maps setting names to renderer choices and spots software rasterisers by looking for known names
 * in a driver's description.
 */
#include "engine/render/renderer_choice.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace eng {

// The match is exact and case-sensitive: "Auto" gives nullopt.
std::optional<RendererChoice> rendererChoiceNamed(std::string_view name) {
    if (name == "auto") return RendererChoice::Auto;
    if (name == "accelerated") return RendererChoice::Accelerated;
    if (name == "software") return RendererChoice::Software;
    return std::nullopt;
}

bool isSoftwareRasteriser(std::string_view glRenderer) {
    std::string lower(glRenderer);
    // Lowercased so that "Software Rasterizer" matches too; the cast to unsigned char is needed
    // because tolower is undefined for negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (std::string_view name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

}  // namespace eng
