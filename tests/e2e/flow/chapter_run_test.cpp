// Each finished chapter as a child plays it through, headless from the first scene with its
// own content server: auto-play from the chapter's first entry, every lesson and game intro
// skipped once it plays, every game won by its scripted win (tests/games/play/) and its good
// outro continued, in the order of the chapter's playlist, to the last game's good outro.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"
#include "src/interface/Navigation/Navigator.h"
#include "src/interface/Video/FullscreenPlayer.h"
#include "tests/e2e/flow/book_run.h"
#include "tests/games/play/Winners.h"

namespace {

namespace fs = std::filesystem;
using BookFlow::BookRun;
using TavroUtils::Interface::Navigation::Navigator;

const fs::path BUNDLED = fs::path(TAVRO_SOURCE_DIR) / "content";

// A chapter's playlist entries as "MOVIE:cap1part1", "GAME:cap1game1" and, for the choice
// of difficulty before the game at the next entry, "GAME+DIFFICULTY:cap2game1"; entries of
// no kind are left out, as the playlist passes them by.
std::vector<std::string> playlistOf(int chapter) {
    std::ifstream in(BUNDLED / "scenes" / "Init.json");
    const nlohmann::json init = nlohmann::json::parse(in);
    for (const nlohmann::json& object : init["objects"])
        for (const nlohmann::json& component : object.value("components", nlohmann::json::array()))
            if (component["type"] == "ProductConfig") {
                std::vector<std::string> entries;
                for (const nlohmann::json& e : component["chapters"][chapter - 1]["elements"])
                    if (e["type"] == "MOVIE" || e["type"] == "GAME")
                        entries.push_back(
                            e["type"].get<std::string>() +
                            (e.value("subType", "") == "GAME_DIFICULTY" ? "+DIFFICULTY:" : ":") +
                            e["target"].get<std::string>());
                return entries;
            }
    return {};
}

class ChapterRunTest : public ::testing::TestWithParam<int> {
protected:
    ChapterRunTest() {
        std::string pattern = (fs::temp_directory_path() / "tavro-chapter-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        data_ = pattern;
        // A child who has seen the intro, with the lessons streamed, at the chapter's start.
        std::ofstream(data_ / "settings.sav")
            << R"({"RESOLUTION":"1280x720", "BACKGROUND_VOLUME":"0.126", "SFX_VOLUME":"0.7", )"
            << R"("VOICE_VOLUME":"1", "MOVIE_VOLUME":"1", "QUALITY":"2", "PLAYED_INTRO":"true", )"
            << R"("GGS_ASK_STATE":"true", "GGS_AUTO_LOGIN":"true", "VERSION":"8", )"
            << R"("PROMPT_FOR_UPDATE":"true", "ACCEPTED_PRIVACY_POLICY":"false", )"
            << R"("OFFLINE_VIDEO":"false"})";
        std::ofstream(data_ / "progress.sav")
            << R"({"CURRENT_CHAPTER":")" << GetParam() - 1 << R"(", "ACTION_INDEX":"0"})";
    }
    ~ChapterRunTest() override {
        if (HasFailure())
            for (const eng::LogEntry& e : log.entries())
                std::printf("[%s] %s\n", std::string(eng::logLevelName(e.level)).c_str(),
                            e.text.substr(0, 300).c_str());
        fs::remove_all(data_);
    }

    // The games' ends in the analytics lines, as "cap1game1:1".
    std::vector<std::string> gameOvers() const {
        std::vector<std::string> found;
        std::ifstream in(data_ / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            const nlohmann::json event = nlohmann::json::parse(line);
            if (event["event"] == "gameOver")
                found.push_back(event["entries"]["game"].get<std::string>() + ":" +
                                std::to_string(event["entries"]["state"].get<int>()));
        }
        return found;
    }

    fs::path data_;
    content_server::ContentServerProcess server{BUNDLED / "server",
                                                {"--prefix", "/download/", "--prefix", "/stream/"}};
    eng::LogCapture log;
};

TEST_P(ChapterRunTest, EveryEntryPlaysInOrderAndEveryGameIsWonWithItsGoodOutro) {
    const std::vector<std::string> playlist = playlistOf(GetParam());
    ASSERT_FALSE(playlist.empty());
    BookRun run(BUNDLED, data_, server);
    ASSERT_TRUE(run.runUntil([&] { return run.engine().activeSceneName() == "Interface"; }, 40));
    ASSERT_TRUE(run.settledIn("Interface"));
    run.tap("autoplay");

    std::vector<std::string> wins;
    for (std::size_t i = 0; i < playlist.size(); ++i) {
        const std::string& entry = playlist[i];
        const std::string target = entry.substr(entry.find(':') + 1);
        if (entry.starts_with("MOVIE:")) {
            ASSERT_TRUE(run.playing(target + ".mp4", 30)) << entry;
            run.tap("Skip");
            continue;
        }
        // The choice of difficulty, then the game at the entry after it.
        if (entry.starts_with("GAME+DIFFICULTY:")) {
            ASSERT_TRUE(run.settledIn("DifficultySelector", 30)) << entry;
            run.tap("Medie");
            continue;
        }
        ASSERT_TRUE(run.settledIn(target, 30)) << entry;
        const tavro_test::Winner win = tavro_test::winnerFor(target);
        ASSERT_NE(win, nullptr) << target << " has no scripted win";
        win(run.hand());
        wins.push_back(target + ":1");
        // The good outro, with continue; the last one ends the chapter's run.
        ASSERT_TRUE(run.runUntil(
            [&] {
                auto* p = run.player();
                return p && p->config && p->config->targetMovie.ends_with("g.mp4") &&
                       p->mediaPlayer && !Navigator::getInstance().isLoading();
            },
            30))
            << "no good outro after " << target;
        ASSERT_EQ(gameOvers(), wins);
        if (i + 1 < playlist.size())
            run.tap(BookFlow::pathOf(run.player()->continueButton->object()));
    }
    EXPECT_TRUE(playlist.back().starts_with("GAME:"));
}

INSTANTIATE_TEST_SUITE_P(Chapters, ChapterRunTest, ::testing::Range(1, 7),
                         [](const auto& info) { return "Chapter" + std::to_string(info.param); });

}  // namespace
