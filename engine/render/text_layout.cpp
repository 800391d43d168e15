/*
 * Turns a string into measured lines, and those lines into a white bitmap. layoutText() splits at
 * line breaks, passes each piece through wrapParagraph() and records the block's size; drawText()
 * then relies on that size for its surface, so both need the same font at the same size.
 * bestFitSize() repeats the layout at different font sizes and draws nothing.
 */
#include "engine/render/text_layout.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/render/font.h"

namespace eng {

const std::vector<std::pair<std::string, TextAnchor>>& enumEntries(TextAnchor) {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::vector<std::pair<std::string, TextAnchor>> entries{
        {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}};
    return entries;
}

namespace {

int widthOf(TTF_Font& font, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(&font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Greedy wrapping: words join the line until the next would pass the limit, then that word starts
// a new line. An empty paragraph still adds one empty line, which keeps blank lines in the text.
void wrapParagraph(TTF_Font& font, const std::string& paragraph, int wrapWidth,
                   std::vector<std::string>& out) {
    if (wrapWidth <= 0) {
        out.push_back(paragraph);
        return;
    }
    std::string line;
    std::size_t pos = 0;
    // The test is <= so that the end of the paragraph counts as a last separator: for "ab" the
    // only word ends at 2, pos becomes 3 and the loop stops.
    while (pos <= paragraph.size()) {
        std::size_t space = paragraph.find(' ', pos);
        if (space == std::string::npos) space = paragraph.size();
        const std::string word = paragraph.substr(pos, space - pos);
        const std::string candidate = line.empty() ? word : line + " " + word;
        // A non-empty line is required before breaking, so a first word that is too wide doesn't
        // push an empty line ahead of it.
        if (!line.empty() && widthOf(font, candidate) > wrapWidth) {
            out.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
        pos = space + 1;
    }
    out.push_back(line);
}

}  // namespace

TextBlock layoutText(TTF_Font& font, const std::string& text, int wrapWidth) {
    TextBlock block;
    block.lineHeight = TTF_FontLineSkip(&font);
    // Lines end with "\n", "\r\n" (texts written on Windows) or a lone "\r"; the font has no
    // glyph for a carriage return.
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        wrapParagraph(font, text.substr(pos, end - pos), wrapWidth, block.lines);
        // For "a\r\nb" the break is at 1 and the next line starts at 3. A text ending in a break
        // gets a final empty line.
        pos = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    for (const std::string& line : block.lines)
        block.width = std::max(block.width, widthOf(font, line));
    block.height = block.lineHeight * static_cast<int>(block.lines.size());
    return block;
}

SurfacePtr drawText(TTF_Font& font, const TextBlock& block, TextAnchor anchor) {
    if (block.width <= 0 || block.height <= 0) return nullptr;
    SurfacePtr out = makeSurface(block.width, block.height);
    if (!out) return nullptr;
    int y = 0;
    for (const std::string& line : block.lines) {
        if (!line.empty()) {
            SurfacePtr drawn(
                TTF_RenderUTF8_Blended(&font, line.c_str(), SDL_Color{255, 255, 255, 255}));
            if (drawn) {
                const int h = horizontalPart(anchor);
                const int x =
                    h == 0 ? 0 : (h == 1 ? (block.width - drawn->w) / 2 : block.width - drawn->w);
                SDL_Rect at{x, y, drawn->w, drawn->h};
                // Copied as they are: blending onto the transparent surface would darken
                // the glyphs' soft edges.
                SDL_SetSurfaceBlendMode(drawn.get(), SDL_BLENDMODE_NONE);
                SDL_BlitSurface(drawn.get(), nullptr, out.get(), &at);
            }
        }
        // Empty lines move down too, though nothing is drawn for them.
        y += block.lineHeight;
    }
    return out;
}

int bestFitSize(const Font& font, const std::string& text, bool wrap, float boxWidth,
                float boxHeight, int minSize, int maxSize) {
    minSize = std::max(1, minSize);
    maxSize = std::max(minSize, maxSize);
    auto fits = [&](int size) {
        TTF_Font* f = font.atSize(size);
        if (!f) return false;
        const TextBlock b = layoutText(*f, text, wrap ? static_cast<int>(boxWidth) : 0);
        return b.width <= boxWidth && b.height <= boxHeight;
    };
    // A larger size never fits where a smaller one did not, so halving finds the largest.
    int lo = minSize, hi = maxSize;
    // From here on lo is a size known to fit, which the loop keeps true.
    if (!fits(lo)) return minSize;
    while (lo < hi) {
        // Rounded up: with lo 10 and hi 11 this tries 11. Rounding down would try 10 again and
        // never end.
        const int mid = lo + (hi - lo + 1) / 2;
        if (fits(mid)) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    return lo;
}

}  // namespace eng
