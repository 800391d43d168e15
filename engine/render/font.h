#pragma once
// A TrueType font loaded by path, opened at each pixel size it is asked for. Text uses
// Andika, a font made for early readers, unless a text names another.

#include <map>
#include <memory>
#include <string>

#include "engine/core/asset.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

class Font : public Asset {
public:
    static constexpr const char* DEFAULT_PATH =
        "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";

    static std::unique_ptr<Font> loadFromFile(const std::string& fullPath, std::string& error);
    ~Font() override;

    // The font at a size in pixels (at least 1); null if it cannot be opened.
    TTF_Font* atSize(int pixels) const;

    // The default font, loaded once through the current engine's assets.
    static Font* standard();

private:
    std::string file_;
    mutable std::map<int, TTF_Font*> sizes_;
};

}  // namespace eng
