#pragma once
// content/project.json: what the authors set for the whole product.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct ProjectSettings {
    std::string productName = "Tavro";
    // The persistent-data folder's name under the user's data folder.
    std::string dataFolder = "tavro";
    std::string firstScene;
    int windowWidth = 1280;
    int windowHeight = 720;
    std::vector<std::string> sortingLayers{"Default"};
    std::vector<std::string> qualityLevels;
    // "physics": { "gravity": [x, y] }
    Vec2 gravity{0, -9.81f};
    // The product's web page and its maker's page in the app store.
    std::string siteUrl;
    std::string storeUrl;
};

// Reads content/project.json; on a missing or broken file returns nothing and fills `error`.
std::optional<ProjectSettings> loadProjectSettings(const std::filesystem::path& contentRoot,
                                                   std::string& error);

}  // namespace eng
