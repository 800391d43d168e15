#pragma once
// Where the book keeps its documents and finds its shipped files.

#include <filesystem>
#include <optional>
#include <string>

namespace eng::platform {

// The user's data home by the XDG rules: $XDG_DATA_HOME when it is an absolute path (a
// relative one is ignored), otherwise $HOME/.local/share, with HOME read from the user
// database when the variable is unset, empty or relative. None when there is no home at all.
std::optional<std::filesystem::path> userDataHome();

// The persistent-data folder: the override if one was set (--data-dir), otherwise
// <user data home>/<product folder>. Made on first use. Without an override and without a
// home it throws std::runtime_error: there is no folder of this user to keep documents in,
// and a shared one would mix the documents of every user.
std::filesystem::path persistentDataPath();
void setPersistentDataPath(std::filesystem::path dir);
void setProductFolder(std::string name);

// Files shipped with the book that are opened by path (videos): content/StreamingAssets.
std::filesystem::path streamingAssetsPath();
void setContentRoot(std::filesystem::path root);

}  // namespace eng::platform
