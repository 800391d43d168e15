#pragma once
// Assets are resources loaded by path from the content folder: one file, one asset. A
// type of asset provides
//   static std::unique_ptr<T> loadFromFile(const std::string& fullPath, std::string& error);
// Handles to an asset read as empty once it has been released.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/core/ref.h"

namespace eng {

// Reads a whole file; false with `error` filled when it cannot be read.
bool readTextFile(const std::string& fullPath, std::string& text, std::string& error);

class Asset : public Tracked {
public:
    const std::string& path() const { return path_; }

private:
    friend class AssetStore;
    std::string path_;
};

// Plain text content (JSON documents, word lists).
class TextAsset : public Asset {
public:
    const std::string& text() const { return text_; }
    static std::unique_ptr<TextAsset> loadFromFile(const std::string& fullPath, std::string& error);

private:
    std::string text_;
};

class AssetStore {
public:
    explicit AssetStore(std::filesystem::path root) : root_(std::move(root)) {}

    // Loads `path` (relative to the content folder, or absolute) once; later calls share it.
    template <class T>
    Ref<T> load(const std::string& path, std::string* error = nullptr) {
        if (auto it = assets_.find(path); it != assets_.end())
            return Ref<T>(dynamic_cast<T*>(it->second.get()));
        std::string message;
        std::unique_ptr<T> asset = T::loadFromFile(resolve(path).string(), message);
        if (!asset) {
            if (error) *error = message;
            return {};
        }
        asset->path_ = path;
        T* raw = asset.get();
        assets_.emplace(path, std::move(asset));
        return Ref<T>(raw);
    }
    void release(const std::string& path) { assets_.erase(path); }
    void releaseAll() { assets_.clear(); }
    bool isLoaded(const std::string& path) const { return assets_.count(path) > 0; }
    std::filesystem::path resolve(const std::string& path) const;

private:
    std::filesystem::path root_;
    std::map<std::string, std::unique_ptr<Asset>> assets_;
};

}  // namespace eng
