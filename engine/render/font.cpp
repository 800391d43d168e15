#include "engine/render/font.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"

namespace eng {
namespace {
bool ensureTtf() {
    return TTF_WasInit() || TTF_Init() == 0;
}

// Kept, so that texts drawn every frame do not look the font up by its path (a string
// made on every call); it reads as empty once the engine's assets are released.
Ref<Font> standardFont;
ENG_STATIC_RESET([] { standardFont.reset(); });
}  // namespace

std::unique_ptr<Font> Font::loadFromFile(const std::string& fullPath, std::string& error) {
    if (!ensureTtf()) {
        error = std::string("cannot start the font library: ") + TTF_GetError();
        return nullptr;
    }
    TTF_Font* probe = TTF_OpenFont(fullPath.c_str(), 16);
    if (!probe) {
        error = std::string("cannot open the font: ") + TTF_GetError();
        return nullptr;
    }
    auto font = std::make_unique<Font>();
    font->file_ = fullPath;
    font->sizes_[16] = probe;
    return font;
}

Font::~Font() {
    for (auto& [size, f] : sizes_) TTF_CloseFont(f);
}

TTF_Font* Font::atSize(int pixels) const {
    pixels = std::clamp(pixels, 1, 1000);
    if (auto it = sizes_.find(pixels); it != sizes_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(file_.c_str(), pixels);
    if (f) sizes_[pixels] = f;
    return f;
}

Font* Font::standard() {
    if (standardFont) return standardFont.get();
    std::string error;
    standardFont = engine().assets().load<Font>(DEFAULT_PATH, &error);
    if (!standardFont) log::error("The default font cannot be loaded: " + error);
    return standardFont.get();
}

}  // namespace eng
