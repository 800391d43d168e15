/*
 * Reads project.json over the defaults of ProjectSettings: an absent key keeps its default, but
 * firstScene must be present. A syntax error, a missing firstScene or a value of the wrong type
 * throws a JSON exception, which becomes the error text and an empty result.
 */
#include "engine/core/project_settings.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace eng {

std::optional<ProjectSettings> loadProjectSettings(const std::filesystem::path& contentRoot,
                                                   std::string& error) {
    const std::filesystem::path file = contentRoot / "project.json";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    try {
        const nlohmann::json j = nlohmann::json::parse(in);
        ProjectSettings s;
        s.productName = j.value("productName", s.productName);
        s.dataFolder = j.value("dataFolder", s.dataFolder);
        s.firstScene = j.at("firstScene").get<std::string>();
        if (j.contains("window")) {
            s.windowWidth = j["window"].value("width", s.windowWidth);
            s.windowHeight = j["window"].value("height", s.windowHeight);
        }
        s.sortingLayers = j.value("sortingLayers", s.sortingLayers);
        s.qualityLevels = j.value("qualityLevels", s.qualityLevels);
        s.siteUrl = j.value("siteUrl", s.siteUrl);
        s.storeUrl = j.value("storeUrl", s.storeUrl);
        // Both keys are tested first, since operator[] on a const JSON value must not be given a
        // missing key.
        if (j.contains("physics") && j["physics"].contains("gravity")) {
            const auto& g = j["physics"]["gravity"];
            // at() throws on an array that is too short, so [0] ends in the catch below.
            s.gravity = {g.at(0).get<float>(), g.at(1).get<float>()};
        }
        return s;
    } catch (const nlohmann::json::exception& e) {
        error = file.string() + ": " + e.what();
        return std::nullopt;
    }
}

}  // namespace eng
