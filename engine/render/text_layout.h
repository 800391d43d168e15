#pragma once
// Laying out and drawing text: lines broken at spaces to fit a width, measured with the
// font, drawn white (a text's colour is applied as a tint when it is shown).

#include <string>
#include <utility>
#include <vector>

#include "engine/core/registry.h"
#include "engine/render/surface.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

class Font;

// Where text sits in its box: the vertical then the horizontal placement.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
const std::vector<std::pair<std::string, TextAnchor>>& enumEntries(TextAnchor);

// 0 for left, 1 for centre, 2 for right; 0 for upper, 1 for middle, 2 for lower.
inline int horizontalPart(TextAnchor a) {
    return static_cast<int>(a) % 3;
}
inline int verticalPart(TextAnchor a) {
    return static_cast<int>(a) / 3;
}

struct TextBlock {
    std::vector<std::string> lines;
    int width = 0;   // of the widest line, in pixels
    int height = 0;  // of all lines
    int lineHeight = 0;
};

// Breaks `text` into lines at its line breaks and, when `wrapWidth` > 0, at spaces so that
// each line fits that many pixels (a single word wider than that stays whole).
TextBlock layoutText(TTF_Font& font, const std::string& text, int wrapWidth);

// The lines drawn in white on a transparent surface, each placed by `anchor`'s horizontal
// part; null for empty text.
SurfacePtr drawText(TTF_Font& font, const TextBlock& block, TextAnchor anchor);

// The largest whole size from `minSize` to `maxSize` at which the text fits the box
// (wrapped to its width when `wrap`); `minSize` when none does.
int bestFitSize(const Font& font, const std::string& text, bool wrap, float boxWidth,
                float boxHeight, int minSize, int maxSize);

}  // namespace eng
