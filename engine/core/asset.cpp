#include "engine/core/asset.h"

#include <fstream>
#include <sstream>

namespace eng {

std::unique_ptr<TextAsset> TextAsset::loadFromFile(const std::string& fullPath,
                                                   std::string& error) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        error = "cannot open " + fullPath;
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto asset = std::make_unique<TextAsset>();
    asset->text_ = text.str();
    return asset;
}

std::filesystem::path AssetStore::resolve(const std::string& path) const {
    std::filesystem::path p(path);
    return p.is_absolute() ? p : root_ / p;
}

}  // namespace eng
