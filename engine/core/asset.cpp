/*
 * Reads whole files into strings and places relative asset paths under the content folder.
 */
#include "engine/core/asset.h"

#include <fstream>
#include <sstream>

namespace eng {

bool readTextFile(const std::string& fullPath, std::string& text, std::string& error) {
    // Binary mode keeps line endings as they are in the file on every platform.
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        error = "cannot open " + fullPath;
        return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

std::unique_ptr<TextAsset> TextAsset::loadFromFile(const std::string& fullPath,
                                                   std::string& error) {
    auto asset = std::make_unique<TextAsset>();
    if (!readTextFile(fullPath, asset->text_, error)) return nullptr;
    return asset;
}

std::filesystem::path AssetStore::resolve(const std::string& path) const {
    std::filesystem::path p(path);
    // An absolute path is used as given; with the root "content", "a.txt" becomes "content/a.txt".
    return p.is_absolute() ? p : root_ / p;
}

}  // namespace eng
