/*
 * Sends custom events while an engine is alive, then reads the log back from the persistent data
 * folder and parses it line by line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/platform/analytics.h"
#include "engine/platform/paths.h"

namespace {

TEST(Analytics, AppendsOneJsonLinePerEvent) {
    eng::Engine engine;
    char pattern[] = "/tmp/tavro-analytics-XXXXXX";
    const std::filesystem::path dir = mkdtemp(pattern);
    eng::platform::setPersistentDataPath(dir);
    // The step moves the game clock to 0.05, so the gameTime check below cannot pass with a clock
    // that never ran.
    engine.step(0.05f);
    eng::platform::customEvent("gameOver", {{"game", "cap2game5"}, {"state", 1}});
    eng::platform::customEvent("gameOver", {{"game", "cap1game1"}, {"state", 0}});

    std::ifstream in(dir / "analytics.jsonl");
    std::string first, second, rest;
    ASSERT_TRUE(std::getline(in, first));
    ASSERT_TRUE(std::getline(in, second));
    // A third read has to fail: two events give exactly two lines.
    EXPECT_FALSE(std::getline(in, rest));
    const auto a = nlohmann::json::parse(first);
    EXPECT_EQ(a["event"], "gameOver");
    EXPECT_EQ(a["entries"]["game"], "cap2game5");
    EXPECT_EQ(a["entries"]["state"], 1);
    EXPECT_NEAR(a["gameTime"].get<double>(), 0.05, 1e-6);
    EXPECT_EQ(a["date"].get<std::string>().size(), 20u);  // 2026-12-23T03:24:00Z
    // The four keys are event, entries, gameTime and date, so a field added to the record fails
    // here.
    EXPECT_EQ(a.size(), 4u) << "nothing else: no child or device identifiers";
    EXPECT_EQ(nlohmann::json::parse(second)["entries"]["state"], 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
