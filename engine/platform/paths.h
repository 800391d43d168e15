#pragma once
// Where the book keeps its documents and finds its shipped files.

#include <filesystem>
#include <string>

namespace eng::platform {

// The persistent-data folder: the override if one was set (--data-dir), otherwise
// $XDG_DATA_HOME/<product folder>, otherwise ~/.local/share/<product folder>. Made on
// first use.
std::filesystem::path persistentDataPath();
void setPersistentDataPath(std::filesystem::path dir);
void setProductFolder(std::string name);

// Files shipped with the book that are opened by path (videos): content/StreamingAssets.
std::filesystem::path streamingAssetsPath();
void setContentRoot(std::filesystem::path root);

}  // namespace eng::platform
