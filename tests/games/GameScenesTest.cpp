// Every game the playlists name has a scene that loads, with the close button in the same
// corner and nothing to press along the bottom edge.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "src/events/IMouseEventSystem.h"
#include "src/interface/GameCloseButton.h"

namespace {

const std::filesystem::path CONTENT = std::filesystem::path(TAVRO_SOURCE_DIR) / "content";

// The scenes of the GAME and JUMPER entries of the sample book's playlists.
std::set<std::string> gameScenes() {
    std::ifstream in(CONTENT / "scenes/Init.json");
    const auto doc = nlohmann::json::parse(in);
    std::set<std::string> scenes;
    for (const auto& object : doc["objects"])
        for (const auto& component : object.value("components", nlohmann::json::array()))
            if (component["type"] == "ProductConfig")
                for (const auto& chapter : component["chapters"])
                    for (const auto& entry : chapter["elements"])
                        if (entry["type"] == "GAME" || entry["type"] == "JUMPER")
                            scenes.insert(entry["target"].get<std::string>());
    return scenes;
}

TEST(GameScenesTest, EveryGameOfTheBookOpensWithItsCloseButtonInTheCorner) {
    const std::set<std::string> scenes = gameScenes();
    ASSERT_EQ(scenes.size(), 22u) << "the sample book has 22 games";
    eng::EngineOptions options;
    options.contentRoot = CONTENT;
    eng::Engine engine(options);
    const eng::Vec3 corner =
        engine.loadTemplate("templates/GameCloseButton.json").root()->transform().localPosition();
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        eng::LogCapture log;
        ASSERT_TRUE(engine.loadSceneNow(scene));
        engine.step(0.02f);
        EXPECT_TRUE(log.texts(eng::LogLevel::Error).empty());
        EXPECT_TRUE(log.texts(eng::LogLevel::Warning).empty());

        const auto closers = engine.findObjectsOfType<TavroUtils::Interface::GameCloseButton>();
        ASSERT_EQ(closers.size(), 1u);
        EXPECT_EQ(closers[0]->transform().position(), corner);

        // The view is 10.8 units tall: keep what is pressed at least a finger's width
        // (about 1.2 units) above the bottom edge, where wrists rest.
        for (eng::Collider2D* collider : engine.findObjectsOfType<eng::Collider2D>()) {
            if (!collider->object().getComponent<TavroUtils::Events::IMouseEventSystem>()) continue;
            const auto bounds = collider->bounds();
            ASSERT_TRUE(bounds);
            EXPECT_GT(bounds->min.y, -5.4f + 1.2f) << collider->object().path();
        }
    }
}

}  // namespace
