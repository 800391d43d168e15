// The book run whole, from its first scene, headless, with offline video storage on and a
// content server of its own: logo, download of the lesson videos, the main menu, the intro
// of the first run, auto-play through chapter 1's playlist into the space division game,
// which the test plays on its pad, and on; a later run resumes at the stored position; the
// magazine from the menu and a chapter's song from its page.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>
#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "games/CosmosMathCalculation/CosmosMathCalculation.h"
#include "src/data/JSONSaveFile.h"
#include "src/data/VideoDownloader.h"
#include "src/interface/AudioPlayer/AudioPlayer.h"
#include "src/interface/InterfacePlayList/ActionList.h"
#include "src/interface/MainGameScript.h"
#include "src/interface/Menu/MainInterface.h"
#include "src/interface/Navigation/Navigator.h"
#include "src/interface/ProductConfig.h"
#include "src/interface/Video/FullscreenPlayer.h"
#include "src/interface/VirtualRevista/VirtualRevista.h"
#include "tests/e2e/flow/book_run.h"
#include "tests/games/play/Winners.h"

namespace {

namespace fs = std::filesystem;
using BookFlow::BookRun;
using TavroUtils::Interface::AudioPlayer;
using TavroUtils::Interface::Android::VideoDownloader;
using TavroUtils::Interface::InterfacePlayList::ActionList;
using TavroUtils::Interface::Navigation::Navigator;
using TavroUtils::Interface::VirtualRevista::VirtualRevista;
using Progress = std::pair<int, int>;  // chapter index, entry index

const fs::path BUNDLED = fs::path(TAVRO_SOURCE_DIR) / "content";

fs::path makeFolder(const std::string& what) {
    std::string pattern = "/tmp/tavro-e2e-" + what + "-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    return pattern;
}

std::string readText(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class BookFlowTest : public ::testing::Test {
protected:
    ~BookFlowTest() override {
        // A failed run shows how far the book got.
        if (HasFailure())
            for (const eng::LogEntry& e : log.entries())
                std::printf("[%s] %s\n", std::string(eng::logLevelName(e.level)).c_str(),
                            e.text.substr(0, 300).c_str());
        fs::remove_all(data_);
        if (!content_.empty()) fs::remove_all(content_);
    }

    // The settings document as a first run leaves it, with offline video storage on.
    void presetSettings(bool playedIntro) {
        std::ofstream(data_ / "settings.sav")
            << R"({"RESOLUTION":"1280x720", "BACKGROUND_VOLUME":"0.126", "SFX_VOLUME":"0.7", )"
            << R"("VOICE_VOLUME":"1", "MOVIE_VOLUME":"1", "QUALITY":"2", "PLAYED_INTRO":")"
            << (playedIntro ? "true" : "false")
            << R"(", "GGS_ASK_STATE":"true", "GGS_AUTO_LOGIN":"true", "VERSION":"8", )"
            << R"("PROMPT_FOR_UPDATE":"true", "ACCEPTED_PRIVACY_POLICY":"false", )"
            << R"("OFFLINE_VIDEO":"true"})";
    }
    void presetProgress(Progress at) {
        std::ofstream(data_ / "progress.sav") << R"({"CURRENT_CHAPTER":")" << at.first
                                              << R"(", "ACTION_INDEX":")" << at.second << R"("})";
    }

    // The listed lesson videos as an earlier, interrupted run left them: those for which
    // `fetched` is true are missing and `shortFile` lacks its last byte; the others are
    // complete.
    std::vector<std::string> presetVideos(const std::function<bool(const std::string&)>& fetched,
                                          const std::string& shortFile = "") {
        std::vector<std::string> toFetch;
        const nlohmann::json list = listed();
        for (const auto& [key, file] : list.items()) {
            const std::string name = file["name"];
            if (fetched(name)) {
                toFetch.push_back(name);
                continue;
            }
            fs::copy_file(BUNDLED / "server" / name, data_ / name);
            if (name == shortFile) {
                fs::resize_file(data_ / name, fs::file_size(data_ / name) - 1);
                toFetch.push_back(name);
            }
        }
        return toFetch;
    }
    static nlohmann::json listed() {
        return nlohmann::json::parse(readText(BUNDLED / "server" / "list.json"));
    }

    // The progress document as it is on disk now, read by the book's own document code.
    Progress storedProgress() const {
        TavroUtils::Data::JSONSaveFile doc("", "progress.sav", false, false);
        return {doc["CURRENT_CHAPTER"].asInt(), doc["ACTION_INDEX"].asInt()};
    }
    nlohmann::json storedSettings() const {
        return nlohmann::json::parse(readText(data_ / "settings.sav"));
    }

    // The bundled content with chapter 1's playlist changed by `edit`, for a run of the
    // book as it would be with another playlist.
    fs::path contentWithChapter1(const std::function<void(nlohmann::json&)>& edit) {
        content_ = makeFolder("content");
        for (const auto& entry : fs::directory_iterator(BUNDLED))
            if (entry.path().filename() != "scenes")
                fs::create_symlink(entry.path(), content_ / entry.path().filename());
        fs::create_directory(content_ / "scenes");
        for (const auto& scene : fs::directory_iterator(BUNDLED / "scenes"))
            if (scene.path().filename() != "Init.json")
                fs::create_symlink(scene.path(), content_ / "scenes" / scene.path().filename());
        nlohmann::json init = nlohmann::json::parse(readText(BUNDLED / "scenes" / "Init.json"));
        for (auto& object : init["objects"])
            for (auto& component : object["components"])
                if (component["type"] == "ProductConfig")
                    edit(component["chapters"][0]["elements"]);
        std::ofstream(content_ / "scenes" / "Init.json") << init.dump(2);
        return content_;
    }

    // The entries of the analytics events "gameOver" recorded so far, in order, without the
    // seconds played, which each must hold.
    nlohmann::json gameOvers() const {
        nlohmann::json found = nlohmann::json::array();
        std::istringstream lines(readText(data_ / "analytics.jsonl"));
        for (std::string line; std::getline(lines, line);) {
            const nlohmann::json event = nlohmann::json::parse(line);
            if (event["event"] != "gameOver") continue;
            nlohmann::json entries = event["entries"];
            EXPECT_TRUE(entries["seconds"].is_number() && entries["seconds"] > 0) << line;
            entries.erase("seconds");
            found.push_back(entries);
        }
        return found;
    }

    int logged(const std::string& text) const {
        int n = 0;
        for (const eng::LogEntry& e : log.entries()) n += e.text == text;
        return n;
    }
    // The lines come in this order in the log, with any others between them.
    ::testing::AssertionResult inOrder(const std::vector<std::string>& lines) const {
        std::size_t next = 0;
        for (const eng::LogEntry& e : log.entries())
            if (next < lines.size() && e.text == lines[next]) ++next;
        if (next == lines.size()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "missing or out of order: \"" << lines[next] << "\"";
    }
    static bool shown(const eng::Component* part) {
        return part && part->object().activeInHierarchy();
    }

    fs::path data_ = makeFolder("data");
    fs::path content_;
    content_server::ContentServerProcess server{BUNDLED / "server",
                                                {"--prefix", "/download/", "--prefix", "/stream/"}};
    eng::LogCapture log;
};

TEST_F(BookFlowTest, FirstRunFromTheLogoThroughTheFirstGameAndASecondRunResumesThere) {
    presetSettings(false);
    // Chapter 1's videos and the intro are still to be fetched, and one of chapter 2 again.
    const std::vector<std::string> toFetch = presetVideos(
        [](const std::string& name) {
            return name.starts_with("cap1") || name.starts_with("c1o") || name == "intro.mp4";
        },
        "cap2part1.mp4");
    ASSERT_EQ(toFetch.size(), 14u);
    {
        BookRun run(BUNDLED, data_, server);

        // The logo from the shipped assets, then the check and download of every listed video.
        ASSERT_TRUE(run.playing("logo.mp4"));
        EXPECT_EQ(run.playerSource(), (BUNDLED / "StreamingAssets" / "logo.mp4").string());
        // The first run's menu opens the intro as soon as the loading screen has gone.
        ASSERT_TRUE(
            run.runUntil([&] { return run.engine().activeSceneName() == "Interface"; }, 40));
        run.frame();
        EXPECT_TRUE(inOrder({"Created Navigator instance!", "Client has right version.",
                             "Loading:VideoPlayer",
                             "Fetching list from " + server.url("download/list.json"),
                             "Starting to verify using downloaded list", "verify", "start download",
                             "Finished download for:cap1part1.mp4", "verify", "Verified files",
                             "Loading:Interface"}));
        EXPECT_EQ(VideoDownloader::VideoState, VideoDownloader::State::FILES_VERIFIED);
        const nlohmann::json list = listed();
        EXPECT_EQ(nlohmann::json::parse(readText(data_ / "list.json")), list);
        for (const std::string& name : toFetch)
            EXPECT_EQ(logged("Finished download for:" + name), 1) << name;
        EXPECT_EQ(logged("start download"), 15);  // one per file, and the end of the pass
        for (const auto& [key, file] : list.items()) {
            const fs::path stored = data_ / file["name"].get<std::string>();
            ASSERT_TRUE(fs::exists(stored)) << stored;
            EXPECT_EQ(fs::file_size(stored), file["size"].get<std::uintmax_t>()) << stored;
        }
        // All is verified: the menu opens no message box.
        const auto* menu = run.engine().findObjectOfType<TavroUtils::Interface::MainInterface>();
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(menu->activeCanvas);
        EXPECT_FALSE(shown(menu->messageBox.get()));

        // The first run plays the intro, a downloaded video, and notes it as played.
        ASSERT_TRUE(run.playing("intro.mp4"));
        EXPECT_EQ(run.playerSource(), (data_ / "intro.mp4").string());
        EXPECT_EQ(storedSettings()["PLAYED_INTRO"], "true");
        run.tap("Skip");
        ASSERT_TRUE(run.settledIn("Interface"));

        // Auto-play from the stored position: chapter 1's first lesson.
        run.tap("autoplay");
        ASSERT_TRUE(run.playing("cap1part1.mp4"));
        EXPECT_EQ(run.playerSource(), (data_ / "cap1part1.mp4").string());
        EXPECT_TRUE(run.player()->config->showControlUI);
        EXPECT_EQ(storedProgress(), Progress(0, 0));

        // Skip moves through the playlist in the open player, storing each video reached.
        struct Step {
            const char* movie;
            bool lesson;
        };
        int entry = 0;
        for (const Step step : {Step{"cap1part2.mp4", true}, Step{"cap1intro1.mp4", false}}) {
            run.tap("Skip");
            ASSERT_TRUE(run.playing(step.movie)) << step.movie;
            EXPECT_EQ(run.player()->config->showControlUI, step.lesson) << step.movie;
            EXPECT_EQ(storedProgress(), Progress(0, ++entry)) << step.movie;
        }
        EXPECT_EQ(logged("Processing:cap1part2 - MOVIE - PART"), 1);
        EXPECT_EQ(logged("Processing:cap1intro1 - MOVIE - GAME_INTRO"), 1);

        // The game after its intro; a game entry leaves the stored position on the intro.
        run.tap("Skip");
        ASSERT_TRUE(run.settledIn("cap1game1"));
        EXPECT_TRUE(inOrder({"Processing:cap1game1 - GAME - NONE", "Loading:cap1game1"}));
        EXPECT_EQ(storedProgress(), Progress(0, 2));

        for (int turn = 1; turn <= 7; ++turn) {
            ASSERT_NE(run.game(), nullptr) << "turn " << turn;
            run.answerGame(true);
        }
        EXPECT_EQ(logged("Good Click"), 7);
        EXPECT_EQ(logged("Bad Click"), 0);
        EXPECT_EQ(logged("END GAME, GOOD"), 1);

        // The entry after the game is a lesson: the good outro plays first, with restart and
        // continue, and the lesson's own request is refused while the outro's load is under
        // way. The position rests on the lesson.
        ASSERT_TRUE(run.playing("c1o1g.mp4"));
        EXPECT_EQ(run.playerSource(), (data_ / "c1o1g.mp4").string());
        EXPECT_TRUE(
            inOrder({"END GAME, GOOD", "Loading:VideoPlayer", "Processing:cap1part3 - MOVIE - PART",
                     "Could not load level VideoPlayer, because level: VideoPlayer is "
                     "already loading."}));
        EXPECT_EQ(storedProgress(), Progress(0, 4));
        EXPECT_EQ(gameOvers(), nlohmann::json::array({{{"game", "cap1game1"}, {"state", 1}}}));
        EXPECT_FALSE(shown(run.player()->skipButton.get()));
        EXPECT_TRUE(shown(run.player()->restartButton.get()));
        EXPECT_TRUE(shown(run.player()->continueButton.get()));
        // At its end the outro stays, with its buttons: the lesson waits for continue.
        ASSERT_TRUE(run.runUntil([&] { return !run.player()->mediaPlayer->isPlaying(); }, 10));
        for (int i = 0; i < 10; ++i) run.frame();
        EXPECT_EQ(run.engine().activeSceneName(), "VideoPlayer");
        EXPECT_EQ(run.playerSource(), (data_ / "c1o1g.mp4").string());
        EXPECT_FALSE(Navigator::getInstance().isLoading());

        // Restart replays the game; lost this time, its bad outro waits before the lesson too.
        run.tap(BookFlow::pathOf(run.player()->restartButton->object()));
        ASSERT_TRUE(run.settledIn("cap1game1"));
        EXPECT_EQ(logged("Processing:cap1game1 - GAME - NONE"), 2);
        for (int answers = 0; run.game() && !Navigator::getInstance().isLoading(); ++answers) {
            ASSERT_LT(answers, 20);
            run.answerGame(false);
        }
        ASSERT_TRUE(run.playing("c1o1b.mp4"));
        EXPECT_EQ(gameOvers(), nlohmann::json::array({{{"game", "cap1game1"}, {"state", 1}},
                                                      {{"game", "cap1game1"}, {"state", 0}}}));
        EXPECT_EQ(storedProgress(), Progress(0, 4));

        // Continue plays the lesson in the open player.
        run.tap(BookFlow::pathOf(run.player()->continueButton->object()));
        ASSERT_TRUE(run.playing("cap1part3.mp4"));
        EXPECT_EQ(run.playerSource(), (data_ / "cap1part3.mp4").string());
        EXPECT_EQ(logged("Processing:cap1part3 - MOVIE - PART"), 3);  // two game ends, continue
        EXPECT_TRUE(run.player()->config->showControlUI);
        EXPECT_TRUE(shown(run.player()->skipButton.get()));
        EXPECT_EQ(storedProgress(), Progress(0, 4));

        run.tap("Skip");
        ASSERT_TRUE(run.playing("cap1intro2.mp4"));
        EXPECT_EQ(storedProgress(), Progress(0, 5));
    }

    // The app again, on the same data folder: nothing to download, no intro, and auto-play
    // goes on from the stored position.
    log.clear();
    {
        BookRun run(BUNDLED, data_, server);
        ASSERT_TRUE(run.settledIn("Interface", 40));
        EXPECT_TRUE(inOrder({"Starting to verify using downloaded list", "verify", "Verified files",
                             "Loading:Interface"}));
        EXPECT_EQ(logged("start download"), 0);
        const auto* menu = run.engine().findObjectOfType<TavroUtils::Interface::MainInterface>();
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(menu->activeCanvas);
        ASSERT_EQ(menu->currentChapterIndicators.size(), 6u);
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_EQ(menu->currentChapterIndicators[i]->activeSelf(), i == 0) << "marker " << i;
        EXPECT_EQ(ActionList::currentChapterIndex, 0);
        ASSERT_NE(ActionList::currentChapter(), nullptr);
        EXPECT_EQ(ActionList::currentChapter()->currentIndex, 5);

        run.tap("autoplay");
        ASSERT_TRUE(run.playing("cap1intro2.mp4"));
        EXPECT_EQ(logged("Processing:cap1intro2 - MOVIE - GAME_INTRO"), 1);
        EXPECT_EQ(logged("Loading:VideoPlayer"), 2);  // the logo's and auto-play's
    }
    EXPECT_EQ(storedProgress(), Progress(0, 5));
}

// With the next game right after the first one, the outro plays and waits with restart and
// continue: a lost game shows the bad outro, restart replays the game, a won one shows the
// good outro, and continue goes on past the next game.
TEST_F(BookFlowTest, OutrosOfALostAndAWonGameWithRestartAndContinue) {
    const fs::path content = contentWithChapter1([](nlohmann::json& entries) {
        ASSERT_EQ(entries[4]["target"], "cap1part3");
        ASSERT_EQ(entries[5]["target"], "cap1intro2");
        entries.erase(4);
        entries.erase(4);
        ASSERT_EQ(entries[4]["target"], "cap1game2");
    });
    presetSettings(true);
    presetVideos([](const std::string&) { return false; });
    presetProgress({0, 2});

    BookRun run(content, data_, server);
    ASSERT_TRUE(run.settledIn("Interface", 40));
    EXPECT_EQ(logged("start download"), 0);
    run.tap("autoplay");
    ASSERT_TRUE(run.playing("cap1intro1.mp4"));
    run.tap("Skip");
    ASSERT_TRUE(run.settledIn("cap1game1"));

    // Wrong answers until the hearts are gone.
    for (int answers = 0; run.game() && !Navigator::getInstance().isLoading(); ++answers) {
        ASSERT_LT(answers, 20);
        run.answerGame(false);
    }
    EXPECT_GE(logged("Bad Click"), 1);
    EXPECT_EQ(logged("Good Click"), 0);
    // The next game's request is refused while the outro's load is under way.
    EXPECT_EQ(logged("Could not load level cap1game2, because level: VideoPlayer is already "
                     "loading."),
              1);
    ASSERT_TRUE(run.playing("c1o1b.mp4"));
    EXPECT_EQ(run.playerSource(), (data_ / "c1o1b.mp4").string());
    EXPECT_EQ(gameOvers(), nlohmann::json::array({{{"game", "cap1game1"}, {"state", 0}}}));
    EXPECT_EQ(storedProgress(), Progress(0, 2));
    auto* player = run.player();
    EXPECT_FALSE(shown(player->backButton.get()));
    EXPECT_FALSE(shown(player->skipButton.get()));
    EXPECT_TRUE(shown(player->restartButton.get()));
    EXPECT_TRUE(shown(player->continueButton.get()));
    // At its end the outro stays, with its buttons, since the entry now current is a game.
    ASSERT_TRUE(run.runUntil([&] { return !run.player()->mediaPlayer->isPlaying(); }, 10));
    for (int i = 0; i < 10; ++i) run.frame();
    EXPECT_EQ(run.engine().activeSceneName(), "VideoPlayer");
    EXPECT_FALSE(Navigator::getInstance().isLoading());

    // Restart: the game again, from its first turn.
    run.tap(BookFlow::pathOf(run.player()->restartButton->object()));
    ASSERT_TRUE(run.settledIn("cap1game1"));
    EXPECT_EQ(logged("Processing:cap1game1 - GAME - NONE"), 2);
    ASSERT_NE(run.game(), nullptr);
    EXPECT_EQ(run.game()->EndNumber, 0);
    for (int turn = 1; turn <= 7; ++turn) {
        ASSERT_NE(run.game(), nullptr) << "turn " << turn;
        run.answerGame(true);
    }
    EXPECT_EQ(logged("END GAME, GOOD"), 1);
    ASSERT_TRUE(run.playing("c1o1g.mp4"));
    EXPECT_EQ(gameOvers(), nlohmann::json::array({{{"game", "cap1game1"}, {"state", 0}},
                                                  {{"game", "cap1game1"}, {"state", 1}}}));

    // Continue: past the game that the outro's playlist position rests on, to its intro.
    run.tap(BookFlow::pathOf(run.player()->continueButton->object()));
    ASSERT_TRUE(run.playing("cap1intro3.mp4"));
    EXPECT_EQ(logged("Processing:cap1intro3 - MOVIE - GAME_INTRO"), 1);
    EXPECT_EQ(storedProgress(), Progress(0, 5));
    EXPECT_FALSE(shown(run.player()->restartButton.get()));
    EXPECT_TRUE(shown(run.player()->skipButton.get()));
}

// A game started on its own, as `tavro --scene cap1game1` starts it, plays as from its
// chapter: no logo and no download, and when it is lost its outro waits with restart and
// continue, and restart replays it.
TEST_F(BookFlowTest, AGameStartedOnItsOwnEndsIntoItsOutroAndRestartsAsInTheBook) {
    const fs::path content = contentWithChapter1([](nlohmann::json& entries) {
        ASSERT_EQ(entries[4]["target"], "cap1part3");
        entries.erase(4);
        entries.erase(4);
        ASSERT_EQ(entries[4]["target"], "cap1game2");
    });
    presetSettings(true);
    presetVideos([](const std::string&) { return false; });

    BookRun run(content, data_, server, "cap1game1");
    ASSERT_TRUE(run.settledIn("cap1game1"));
    EXPECT_TRUE(inOrder({"Client has right version.",
                         "Opening cap1game1 from its playlist entry: chapter 1, entry 4",
                         "Processing:cap1game1 - GAME - NONE", "Loading:cap1game1"}));
    EXPECT_EQ(logged("Loading:VideoPlayer"), 0);
    EXPECT_EQ(ActionList::currentChapterIndex, 0);

    for (int answers = 0; run.game() && !Navigator::getInstance().isLoading(); ++answers) {
        ASSERT_LT(answers, 20);
        run.answerGame(false);
    }
    ASSERT_TRUE(run.playing("c1o1b.mp4"));
    EXPECT_EQ(gameOvers(), nlohmann::json::array({{{"game", "cap1game1"}, {"state", 0}}}));
    EXPECT_TRUE(shown(run.player()->restartButton.get()));
    EXPECT_TRUE(shown(run.player()->continueButton.get()));

    run.tap(BookFlow::pathOf(run.player()->restartButton->object()));
    ASSERT_TRUE(run.settledIn("cap1game1"));
    EXPECT_EQ(logged("Processing:cap1game1 - GAME - NONE"), 2);
    ASSERT_NE(run.game(), nullptr);
    EXPECT_EQ(run.game()->EndNumber, 0);
    EXPECT_EQ(logged("ProductConfig does not exist!"), 0);
}

// The book's screens started on their own, as `tavro --scene NAME` starts them, open as the
// book reaches them: the start-up without the logo and the download, the loading screen,
// and the chapter of the stored progress.
TEST_F(BookFlowTest, AScreenStartedOnItsOwnOpensAfterTheStartUpBehindTheLoadingScreen) {
    presetSettings(true);
    presetVideos([](const std::string&) { return false; });
    for (const std::string scene : {"Interface", "Interface_Capitol", "Revista", "AudioPlayer"}) {
        SCOPED_TRACE(scene);
        presetProgress({2, 1});
        log.clear();
        BookRun run(BUNDLED, data_, server, scene);
        ASSERT_TRUE(run.runUntil([&] { return run.engine().findObject("LoadingScreen"); }))
            << "no loading screen";
        ASSERT_TRUE(run.settledIn(scene));
        EXPECT_TRUE(inOrder(
            {"Created Navigator instance!", "Client has right version.", "Loading:" + scene}));
        EXPECT_EQ(logged("Loading:VideoPlayer"), 0) << "no logo";
        for (const eng::LogEntry& e : log.entries()) {
            EXPECT_FALSE(e.text.starts_with("Fetching list")) << "no download";
            EXPECT_NE(e.level, eng::LogLevel::Error) << e.text;
        }
        EXPECT_EQ(logged("ProductConfig does not exist!"), 0);
        EXPECT_EQ(ActionList::currentChapterIndex, 2);
        ASSERT_NE(ActionList::currentChapter(), nullptr);
        EXPECT_EQ(ActionList::currentChapter()->currentIndex, 1);
        if (scene == "Interface") {
            const auto* menu =
                run.engine().findObjectOfType<TavroUtils::Interface::MainInterface>();
            ASSERT_NE(menu, nullptr);
            ASSERT_EQ(menu->currentChapterIndicators.size(), 6u);
            for (std::size_t i = 0; i < 6; ++i)
                EXPECT_EQ(menu->currentChapterIndicators[i]->activeSelf(), i == 2) << i;
        } else if (scene == "Interface_Capitol") {
            // Only the stored chapter's page is shown.
            EXPECT_NE(run.engine().findObject("Pages/Cap3"), nullptr);
            EXPECT_EQ(run.engine().findObject("Pages/Cap1"), nullptr);
        } else if (scene == "Revista") {
            auto* magazine = run.engine().findObjectOfType<VirtualRevista>();
            ASSERT_NE(magazine, nullptr);
            run.tap("Next");
            EXPECT_EQ(magazine->currentDefinitionIndex, 1);
        } else {
            const auto* player = run.engine().findObjectOfType<AudioPlayer>();
            ASSERT_NE(player, nullptr);
            ASSERT_TRUE(player->sound);
            EXPECT_EQ(player->sound->Name(), "cap3") << "the stored chapter's song";
            EXPECT_TRUE(player->sound->isPlaying());
        }
    }
}

// The entry after the game of chapter 3 is a NONE placeholder: the outro, good or bad, stays
// at its end with restart and continue rather than go on to the next lesson by itself;
// restart replays the game and continue goes on past the placeholder.
TEST_F(BookFlowTest, AfterAGameFollowedByAPlaceholderTheOutroWaitsForRestartOrContinue) {
    presetSettings(true);
    presetVideos([](const std::string&) { return false; });
    BookRun run(BUNDLED, data_, server, "cap3game1");
    ASSERT_TRUE(run.settledIn("cap3game1"));
    ASSERT_EQ(ActionList::currentChapterIndex, 2);
    ASSERT_EQ(ActionList::currentChapter()->getActionAt(4)->type,
              TavroUtils::Interface::InterfacePlayList::ActionType::NONE);
    const tavro_test::Winner win = tavro_test::winnerFor("cap3game1");
    ASSERT_NE(win, nullptr);
    struct End {
        bool won;
        const char* outro;
    };
    for (const End end : {End{true, "c3o1g.mp4"}, End{false, "c3o1b.mp4"}}) {
        SCOPED_TRACE(end.outro);
        if (end.won) {
            win(run.hand());
        } else {
            auto* game = run.engine().findObjectOfType<TavroUtils::Interface::MainGameScript>();
            ASSERT_NE(game, nullptr);
            game->die(0);
        }
        ASSERT_TRUE(run.playing(end.outro, 30));
        EXPECT_EQ(ActionList::currentChapter()->currentIndex, 4);
        ASSERT_TRUE(run.runUntil(
            [&] {
                const auto* p = run.player();
                return !p || !p->mediaPlayer || !p->mediaPlayer->isPlaying();
            },
            10));
        // Well past the time the book once took to go on by itself.
        run.runUntil([] { return false; }, 5);
        EXPECT_EQ(logged("Processing:cap3part3 - MOVIE - PART"), 0);
        ASSERT_EQ(run.engine().activeSceneName(), "VideoPlayer");
        EXPECT_FALSE(Navigator::getInstance().isLoading());
        ASSERT_TRUE(run.player() && run.player()->config);
        EXPECT_EQ(run.player()->config->targetMovie, end.outro);
        EXPECT_TRUE(shown(run.player()->restartButton.get()));
        EXPECT_TRUE(shown(run.player()->continueButton.get()));
        if (end.won) {
            run.tap(BookFlow::pathOf(run.player()->restartButton->object()));
            ASSERT_TRUE(run.settledIn("cap3game1"));
            EXPECT_EQ(logged("Processing:cap3game1 - GAME - NONE"), 2);
        }
    }
    run.tap(BookFlow::pathOf(run.player()->continueButton->object()));
    ASSERT_TRUE(run.playing("cap3part3.mp4"));
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 5);
}

// With the lesson server out of reach, a finished game's outro cannot play: the child lands
// on the chapter page, once, as the outro's continue would take it there, and the player
// does not try the video again.
TEST_F(BookFlowTest, AnOutroThatCannotPlayLeadsToTheChapterPageOnce) {
    presetSettings(false);  // the menu would play the first run's intro
    BookRun run(BUNDLED, data_, server, "cap1game1");
    // A port that nobody listens on any more.
    std::string unreachable;
    {
        const content_server::ContentServerProcess gone{BUNDLED / "server"};
        unreachable = gone.url("stream");
    }
    TavroUtils::Interface::ProductConfig::getInstance()->STREAMING_URL_BASE = unreachable;
    ASSERT_TRUE(run.settledIn("cap1game1"));
    for (int answers = 0; run.game() && !Navigator::getInstance().isLoading(); ++answers) {
        ASSERT_LT(answers, 20);
        run.answerGame(false);
    }
    ASSERT_TRUE(run.settledIn("Interface_Capitol", 30));
    EXPECT_TRUE(inOrder({"Loading:VideoPlayer", "Loading:Interface_Capitol"}));
    // A while on the chapter page: nothing else is tried.
    run.runUntil([] { return false; }, 3);
    EXPECT_EQ(run.engine().activeSceneName(), "Interface_Capitol");
    EXPECT_EQ(logged("Loading:VideoPlayer"), 1);
    EXPECT_EQ(logged("Loading:Interface"), 0);
    int videoErrors = 0;
    for (const eng::LogEntry& e : log.entries())
        videoErrors +=
            e.level == eng::LogLevel::Error && e.text.starts_with("Error playing video:");
    EXPECT_EQ(videoErrors, 1);
    EXPECT_EQ(ActionList::currentChapterIndex, 0);
}

TEST_F(BookFlowTest, TheMagazineFromTheMenuAndAChaptersSongFromItsPageAndBackAgain) {
    presetSettings(true);
    presetVideos([](const std::string&) { return false; });
    presetProgress({2, 0});

    BookRun run(BUNDLED, data_, server);
    ASSERT_TRUE(run.settledIn("Interface", 40));
    run.tap("revista");
    ASSERT_TRUE(run.settledIn("Revista"));
    auto* magazine = run.engine().findObjectOfType<VirtualRevista>();
    ASSERT_NE(magazine, nullptr);
    run.tap("Next");
    EXPECT_EQ(magazine->currentDefinitionIndex, 1);
    run.tap("Back");
    ASSERT_TRUE(run.settledIn("Interface"));

    run.tap("cap3");
    ASSERT_TRUE(run.settledIn("Interface_Capitol"));
    run.tap("Pages/Cap3/song");
    ASSERT_TRUE(run.settledIn("AudioPlayer"));
    auto* player = run.engine().findObjectOfType<AudioPlayer>();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->sound);
    EXPECT_EQ(player->sound->Name(), "cap3");
    EXPECT_TRUE(player->sound->isPlaying());
    run.tap("Back");
    ASSERT_TRUE(run.settledIn("Interface_Capitol"));
    EXPECT_TRUE(run.engine().findObject("Pages/Cap3")->activeSelf());
    EXPECT_FALSE(run.engine().assets().isLoaded("Songs/cap3.wav"));
}

// Every member of the settings and the progress documents holding one kind of hostile value,
// as a damaged disk or another program could leave them: the book starts without a crash or
// a sanitizer report, reaches the menu with its marker on chapter 1, and auto-play plays
// chapter 1's first lesson.
class HostileDocumentsTest : public BookFlowTest {};

TEST_F(HostileDocumentsTest, EveryMemberWithAHostileValueStillReachesAWorkingMenu) {
    struct Case {
        const char* kind;
        std::string value;  // the JSON text of every member
        bool intro;         // PLAYED_INTRO reads false, so the menu plays the intro first
    };
    const Case cases[] = {
        {"negative", R"("-1")", false},
        {"huge", R"("99999999999999999999")", false},
        {"not finite", R"("nan")", false},
        {"empty", R"("")", true},
        {"wrong type", R"({"x":[1,null,-2.5]})", true},
        {"10,000 characters", '"' + std::string(10000, '9') + '"', false},
        {"control characters", R"("\u0000\u0001\b\n\r\t\u001b[2J\u007f")", false},
    };
    const char* const settingsKeys[] = {
        "RESOLUTION",     "BACKGROUND_VOLUME", "SFX_VOLUME",        "VOICE_VOLUME",
        "MOVIE_VOLUME",   "QUALITY",           "PLAYED_INTRO",      "GGS_ASK_STATE",
        "GGS_AUTO_LOGIN", "VERSION",           "PROMPT_FOR_UPDATE", "ACCEPTED_PRIVACY_POLICY",
        "OFFLINE_VIDEO"};
    auto document = [](const auto& keys, const std::string& value) {
        std::string text = "{";
        for (const char* key : keys)
            text += (text.size() > 1 ? ", \"" : "\"") + std::string(key) + "\":" + value;
        return text + "}";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        fs::remove_all(data_);
        fs::create_directories(data_);
        std::ofstream(data_ / "settings.sav") << document(settingsKeys, c.value);
        std::ofstream(data_ / "progress.sav")
            << document(std::array{"CURRENT_CHAPTER", "ACTION_INDEX"}, c.value);
        log.clear();

        BookRun run(BUNDLED, data_, server);
        if (c.intro) {
            ASSERT_TRUE(run.playing("intro.mp4", 40));
            run.tap("Skip");
        }
        ASSERT_TRUE(run.settledIn("Interface", 40));
        const auto* menu = run.engine().findObjectOfType<TavroUtils::Interface::MainInterface>();
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->currentChapterIndicators.size(), 6u);
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_EQ(menu->currentChapterIndicators[i]->activeSelf(), i == 0) << "marker " << i;
        EXPECT_EQ(ActionList::currentChapterIndex, 0);
        ASSERT_NE(ActionList::currentChapter(), nullptr);
        EXPECT_EQ(ActionList::currentChapter()->currentIndex, 0);
        int progressWarnings = 0;
        for (const eng::LogEntry& e : log.entries())
            progressWarnings +=
                e.level == eng::LogLevel::Warning && e.text.starts_with("The stored progress");
        EXPECT_EQ(progressWarnings, 1);

        run.tap("autoplay");
        ASSERT_TRUE(run.playing("cap1part1.mp4"));
        EXPECT_EQ(storedProgress(), Progress(0, 0));
    }
}

}  // namespace
