// The lesson-video downloader against the local content server: the list, the checks by
// presence and size, free space, progress across files, and every way a run ends.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "engine/platform/paths.h"
#include "engine/ui/text.h"
#include "src/data/GenericDownloadList.h"
#include "src/data/SettingsFactory.h"
#include "src/data/VideoDownloader.h"
#include "src/interface/ProductConfig.h"
#include "src/visual/ScalingBar.h"
#include "tests/src/data/MemorySettings.h"
#include "tools/content-server/content_server_process.h"

namespace {

namespace fs = std::filesystem;
using TavroUtils::Interface::Android::GenericDownloadList;
using TavroUtils::Interface::Android::VideoDownloader;
using State = VideoDownloader::State;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// A downloader that reports a set amount of free space.
class SpaceLimitedDownloader : public VideoDownloader {
public:
    // Starts at no free space. start() returns before a frame has been stepped, so a test can
    // still set it on the downloader it gets back.
    std::uint64_t space = 0;

protected:
    std::uint64_t freeSpace() const override { return space; }
};

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces what the file held. The stream is a temporary, so the bytes are flushed and the file
// closed before the function returns.
void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// `n` bytes that differ from file to file.
std::string bytes(std::size_t n, char seed) {
    std::string s(n, '\0');
    // The sum wraps to one byte: seed 'a' (97) gives 97, 104, 111 and so on. Two different seeds
    // give texts that differ at every position, so a mixed-up file can't pass for the right one.
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>(seed + i * 7);
    return s;
}

fs::path makeFolder(const char* what) {
    const std::string pattern = std::string("/tmp/tavro-") + what + "-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so it needs a buffer it may change.
    std::string buffer = pattern;
    return mkdtemp(buffer.data());
}

// Two folders stand for the two ends: served_ is what the content server hands out, data_ is where
// the app stores its files. A test calls serve(), puts any earlier files into data_, then calls
// start() and steps frames. serve() has to come first because start() takes the download address
// from the running server.
class VideoDownloaderTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the engine and data_ already exist. Offline
    // video is switched on here because without it the downloader goes straight to the menu.
    VideoDownloaderTest() {
        eng::platform::setPersistentDataPath(data_);
        TavroUtils::Data::SettingsFactory::setSettingsReference(settings);
        settings.offlineVideo = true;
    }
    ~VideoDownloaderTest() override {
        fs::remove_all(served_);
        fs::remove_all(data_);
    }

    // Serves `files` and a list naming them with their sizes (or `listText` instead).
    void serve(const std::vector<std::pair<std::string, std::string>>& files,
               std::vector<std::string> faults = {}, std::optional<std::string> listText = {}) {
        std::string list = "{";
        // Builds for example {"file0":{"name":"a.mp4","size":100},"file1":{...}}. The indexes run
        // without a gap, since the reader stops at the first one missing. Names go in unescaped,
        // so they must not need JSON escapes.
        for (std::size_t i = 0; i < files.size(); ++i) {
            writeFile(served_ / files[i].first, files[i].second);
            list += (i ? "," : "") + std::string("\"file") + std::to_string(i) + "\":{\"name\":\"" +
                    files[i].first + "\",\"size\":" + std::to_string(files[i].second.size()) + "}";
        }
        // `listText` replaces only the list; `files` are still written to the served folder. With
        // neither, the list is an empty object.
        writeFile(served_ / "list.json", listText.value_or(list + "}"));
        // The prefix must match the "download/" that start() and the log checks put into their
        // addresses.
        faults.insert(faults.begin(), {"--prefix", "/download/"});
        server.emplace(served_, faults);
    }

    // Builds the downloader's scene in code and runs it until "Interface" is active.
    template <class Downloader = VideoDownloader>
    Downloader& start() {
        auto& config = engine.createObject("CONFIG_DEBUG")
                           .addComponent<TavroUtils::Interface::ProductConfig>();
        config.DOWNLOAD_URL_BASE = server ? server->url("download/") : "http://127.0.0.1:9/";
        eng::Object& scene = engine.createObject("Downloader");
        auto& list = scene.addComponent<GenericDownloadList>();
        // The engine owns the text and the bar. Both pointers are good only while the downloader's
        // scene is loaded, so the loops below stop reading them once "Interface" is active.
        status = &engine.createObject("Status").addComponent<eng::ui::Text>();
        bar = &engine.createObject("Bar").addComponent<TavroUtils::Visual::ScalingBar>();
        auto& d = scene.addComponent<Downloader>();
        // Short limits, so that a stalled file fails within the run's ten seconds.
        d.stallSeconds = 1;
        d.connectTimeoutSeconds = 1;
        // The references are filled in after the component is added but before any frame is
        // stepped.
        d.list = &list;
        d.statusText = status;
        d.bar = bar;
        return d;
    }
    // Steps frames until "Interface" is active or ten seconds of wall time have passed,
    // noting every new status text.
    bool runToInterface() {
        // Measured in real time, not in stepped frames, because the server and the transfers don't
        // follow the engine's clock.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (engine.activeSceneName() != "Interface" &&
               std::chrono::steady_clock::now() < deadline) {
            engine.step(0.05f);
            // The scene is checked again because the step just made may have switched it, and the
            // status text went with the old one. Only a change from the last noted text is added,
            // so a text that returns later is noted twice.
            if (engine.activeSceneName() != "Interface" && status &&
                (statuses.empty() || statuses.back() != status->text()))
                statuses.push_back(status->text());
            // Gives the server and the worker real time to get on; without it the loop would spin
            // through frames while nothing arrives.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return engine.activeSceneName() == "Interface";
    }
    // Looks at Info and Warning messages only; an Error with the same text doesn't count.
    bool logged(const std::string& text) const {
        return log.contains(eng::LogLevel::Info, text) ||
               log.contains(eng::LogLevel::Warning, text);
    }
    // The files in the data folder, by name.
    std::vector<std::string> stored() const {
        // A directory is listed in no fixed order, so the names are sorted to let the tests
        // compare them exactly. Every entry is included, so a leftover partial file would show up
        // as well.
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(data_)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path served_ = makeFolder("served");
    fs::path data_ = makeFolder("data");
    std::optional<content_server::ContentServerProcess> server;
    // The fixture content has to supply the "Interface" scene, whose activation marks the end of a
    // run.
    eng::Engine engine{eng::EngineOptions{TAVRO_TEST_DIR "/src/data/fixtures/downloader", 5}};
    DataTesting::MemorySettings settings;
    eng::LogCapture log;
    // Null until start() has run, which is why runToInterface() tests it before use.
    eng::ui::Text* status = nullptr;
    TavroUtils::Visual::ScalingBar* bar = nullptr;
    std::vector<std::string> statuses;
};

TEST_F(VideoDownloaderTest, WithoutOfflineStorageTheMenuFollowsAtOnce) {
    settings.offlineVideo = false;
    serve({{"cap1part1.mp4", bytes(100, 'a')}});
    start();
    engine.step(0.05f);
    EXPECT_EQ(engine.activeSceneName(), "Interface") << "within the first frame";
    // VideoState is static, so it can still be read after the scene change has removed the
    // downloader.
    EXPECT_EQ(VideoDownloader::VideoState, State::CEHCK_NOT_RUN);
    EXPECT_FALSE(logged("Fetching list from " + server->url("download/list.json")))
        << "no worker thread";
    EXPECT_THAT(stored(), ElementsAre());
}

TEST_F(VideoDownloaderTest, MissingFilesAreDownloadedThenVerified) {
    const std::string a = bytes(1000, 'a'), b = bytes(2500, 'b');
    serve({{"cap1part1.mp4", a}, {"cap1intro1.mp4", b}});
    start();
    ASSERT_TRUE(runToInterface());
    EXPECT_EQ(VideoDownloader::VideoState, State::FILES_VERIFIED);
    // Compared inside EXPECT_TRUE so that a mismatch doesn't print thousands of raw bytes.
    EXPECT_TRUE(readFile(data_ / "cap1part1.mp4") == a);
    EXPECT_TRUE(readFile(data_ / "cap1intro1.mp4") == b);
    // The list is stored byte for byte as served, since later runs fall back on this copy when the
    // server gives none.
    EXPECT_EQ(readFile(data_ / "list.json"), readFile(served_ / "list.json"));
    EXPECT_THAT(stored(), ElementsAre("cap1intro1.mp4", "cap1part1.mp4", "list.json"));
    EXPECT_TRUE(logged("Fetching list from " + server->url("download/list.json")));
    EXPECT_TRUE(logged("Starting to verify using downloaded list"));
    EXPECT_EQ(log.count(eng::LogLevel::Info, "verify"), 2) << "once more after the pass";
    EXPECT_TRUE(logged("Finished download for:cap1part1.mp4"));
    EXPECT_TRUE(logged("Verified files"));
}

TEST_F(VideoDownloaderTest, APresentFileIsFetchedAgainOnlyWhenItsSizeDiffers) {
    const std::string good = bytes(500, 'g');
    serve({{"same.mp4", good}, {"longer.mp4", good}, {"shorter.mp4", good}});
    const std::string local = bytes(500, 'x');  // same size, other bytes: taken as complete
    writeFile(data_ / "same.mp4", local);
    // With 501 and 499 bytes against the listed 500, a check for "at least" or "at most" the size
    // would let one of the two through; only equality fetches both again.
    writeFile(data_ / "longer.mp4", bytes(501, 'x'));
    writeFile(data_ / "shorter.mp4", bytes(499, 'x'));
    start();
    ASSERT_TRUE(runToInterface());
    EXPECT_EQ(VideoDownloader::VideoState, State::FILES_VERIFIED);
    EXPECT_TRUE(readFile(data_ / "same.mp4") == local);
    EXPECT_TRUE(readFile(data_ / "longer.mp4") == good);
    EXPECT_TRUE(readFile(data_ / "shorter.mp4") == good);
    EXPECT_FALSE(logged("Finished download for:same.mp4"));
}

// Has its own loop instead of runToInterface() because the bar has to be sampled in each frame
// along with the status text.
TEST_F(VideoDownloaderTest, ProgressRunsAcrossAllFilesOfThePass) {
    serve({{"a.mp4", bytes(100, 'a')}, {"b.mp4", bytes(200, 'b')}, {"c.mp4", bytes(300, 'c')}});
    start();
    std::vector<float> shown;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (engine.activeSceneName() != "Interface" && std::chrono::steady_clock::now() < deadline) {
        engine.step(0.05f);
        // The bar and the text belong to the scene that has just been left, so they must not be
        // read any more.
        if (engine.activeSceneName() == "Interface") break;
        if (shown.empty() || shown.back() != bar->precentage()) shown.push_back(bar->precentage());
        if (statuses.empty() || statuses.back() != status->text())
            statuses.push_back(status->text());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(VideoDownloader::VideoState, State::FILES_VERIFIED);
    // Each file is held for half a second once received, so every stage is seen.
    std::erase(shown, 0.0f);
    // The total is 600 bytes: 100 of 600 is 16.67 percent, 300 of 600 is 50 and 600 of 600 is 100.
    // A count per file would reach 100 three times. The status text rounds the first value to 17.
    // The zero shown before any file is complete has been taken out.
    EXPECT_THAT(shown, ElementsAre(::testing::FloatNear(100.0f / 6, 1e-3f), 50.0f, 100.0f));
    const std::string downloading = "Se descarcă animațiile...\r\n";
    EXPECT_THAT(statuses, ::testing::IsSupersetOf(
                              {downloading + "17%", downloading + "50%", downloading + "100%"}));
}

TEST_F(VideoDownloaderTest, AListWithoutFilesOrWithAGapListsWhatComesBeforeIt) {
    // "version" is passed over and file1 is missing, so reading ends after file0. c.mp4 is served
    // all the same: its absence from the data folder then means it was never asked for, not that
    // it could not be had.
    serve({}, {},
          R"({"version":3,"file0":{"name":"a.mp4","size":3},"file2":{"name":"c.mp4","size":3}})");
    writeFile(served_ / "a.mp4", "AAA");
    writeFile(served_ / "c.mp4", "CCC");
    start();
    ASSERT_TRUE(runToInterface());
    EXPECT_EQ(VideoDownloader::VideoState, State::FILES_VERIFIED);
    EXPECT_THAT(stored(), ElementsAre("a.mp4", "list.json"));
}

TEST_F(VideoDownloaderTest, AnEmptyListIsVerifiedAtOnce) {
    // Without a file0 the list holds no files, which counts as a complete set and not as an
    // unusable list.
    serve({}, {}, R"({"note":"nothing to keep"})");
    start();
    ASSERT_TRUE(runToInterface());
    EXPECT_EQ(VideoDownloader::VideoState, State::FILES_VERIFIED);
    EXPECT_FALSE(logged("start download"));
}

// One way for the remote list to be unusable. With a null listText a good list is in place and the
// fault alone spoils the answer; otherwise the answer arrives normally and its text is at fault.
struct ListCase {
    const char* name;
    std::vector<std::string> faults;
    const char* listText;  // served instead of a list of the files, when set
};

// Test names and failure messages show the case by its name, not its bytes.
void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.name;
}

// Each case runs through both tests below, once with a list saved earlier and once without.
class UnavailableList : public VideoDownloaderTest,
                        public ::testing::WithParamInterface<ListCase> {};

TEST_P(UnavailableList, TheSavedListIsUsedAndKept) {
    const ListCase& c = GetParam();
    // Names the same file and size as the server's folder, so the run can still download and
    // verify once it falls back on this list.
    const std::string saved = R"({"file0":{"name":"kept.mp4","size":4}})";
    writeFile(data_ / "list.json", saved);
    serve({{"kept.mp4", "KEPT"}}, c.faults,
          c.listText ? std::optional<std::string>(c.listText) : std::nullopt);
    start();
    ASSERT_TRUE(runToInterface());
    EXPECT_TRUE(logged("Starting to verify using saved list"));
    // The saved list must survive unchanged: an unusable answer may not overwrite the only good
    // copy.
    EXPECT_EQ(readFile(data_ / "list.json"), saved);
    EXPECT_EQ(VideoDownloader::VideoState, State::FILES_VERIFIED);
    EXPECT_EQ(readFile(data_ / "kept.mp4"), "KEPT");
}

TEST_P(UnavailableList, WithoutASavedListTheRunCannotVerify) {
    const ListCase& c = GetParam();
    serve({{"kept.mp4", "KEPT"}}, c.faults,
          c.listText ? std::optional<std::string>(c.listText) : std::nullopt);
    start();
    ASSERT_TRUE(runToInterface());
    EXPECT_EQ(VideoDownloader::VideoState, State::COULD_NOT_VERIFY);
    EXPECT_TRUE(logged("Could not fetch remote list and local list doesn't exist"));
    // The unusable answer isn't stored either; otherwise the next run would take it for a saved
    // list.
    EXPECT_THAT(stored(), ElementsAre());
}

// Status 299 is a success code by its class, yet it has to be refused like 404. The array and the
// quoted string are valid JSON but not objects, while "file0=a.mp4" is not JSON at all. The
// function at the end turns the case names into test names, so they must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Downloader, UnavailableList,
    ::testing::Values(ListCase{"status404", {"--status", "list.json=404"}, nullptr},
                      ListCase{"status299", {"--status", "list.json=299"}, nullptr},
                      ListCase{"timeOut", {"--delay", "list.json=6000"}, nullptr},
                      ListCase{"array", {}, "[1,2,3]"}, ListCase{"text", {}, "\"file0\""},
                      ListCase{"notJson", {}, "file0=a.mp4"}, ListCase{"blank", {}, "  "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VideoDownloaderTest, FreeSpaceMustExceedTheMissingBytes) {
    serve({{"a.mp4", bytes(100, 'a')}, {"b.mp4", bytes(50, 'b')}});
    // Already present at its listed size, so b.mp4 needs no room: 100 bytes are missing, not 150.
    writeFile(data_ / "b.mp4", bytes(50, 'b'));
    auto& d = start<SpaceLimitedDownloader>();
    d.space = 100;  // exactly what is missing
    ASSERT_TRUE(runToInterface());
    EXPECT_EQ(VideoDownloader::VideoState, State::NO_SPACE);
    EXPECT_TRUE(logged("Not enough space to download!"));
    // list.json is there although nothing was downloaded, so the list is saved before the space is
    // checked.
    EXPECT_THAT(stored(), ElementsAre("b.mp4", "list.json"));
}

TEST_F(VideoDownloaderTest, OneByteMoreThanTheMissingBytesIsEnough) {
    serve({{"a.mp4", bytes(100, 'a')}});
    auto& d = start<SpaceLimitedDownloader>();
    // Together with the test above this fixes the limit: 100 free for 100 missing is refused, 101
    // is accepted.
    d.space = 101;
    ASSERT_TRUE(runToInterface());
    EXPECT_EQ(VideoDownloader::VideoState, State::FILES_VERIFIED);
}

// A server fault and the state the run must end in. The outcome also decides which files the test
// expects to find.
struct FaultCase {
    const char* name;
    std::vector<std::string> faults;
    State outcome;
};

// GoogleTest finds this overload through the namespace of its argument, so it has to stay beside
// FaultCase.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class ServerFault : public VideoDownloaderTest, public ::testing::WithParamInterface<FaultCase> {};

// b.mp4 is 1000 bytes; a.mp4, before it in the list, arrives whole either way.
TEST_P(ServerFault, EndsInItsStateWithNoPartialFile) {
    const FaultCase& c = GetParam();
    const std::string a = bytes(300, 'a');
    // Only the middle file is disturbed. a.mp4 shows that finished work is kept, and c.mp4 shows
    // whether the run goes on after a failure.
    serve({{"a.mp4", a}, {"b.mp4", bytes(1000, 'b')}, {"c.mp4", bytes(10, 'c')}}, c.faults);
    start();
    ASSERT_TRUE(runToInterface());
    EXPECT_EQ(VideoDownloader::VideoState, c.outcome);
    EXPECT_TRUE(readFile(data_ / "a.mp4") == a) << "files finished before the failure stay";
    // After an error c.mp4 is missing too, although the server would deliver it: the first failed
    // file ends the pass. Nothing of b.mp4 may remain, not even the part that had arrived.
    if (c.outcome == State::ERROR) {
        EXPECT_TRUE(logged("Error during download, skipping."));
        EXPECT_THAT(stored(), ElementsAre("a.mp4", "list.json"));
    } else {
        EXPECT_THAT(stored(), ElementsAre("a.mp4", "b.mp4", "c.mp4", "list.json"));
    }
}

// The length cases announce 600 or 1400 bytes for a file of 1000, so both directions of a wrong
// length must fail. "slow" is the counterpart to "stalled" and "neverAnswered": a delay of 400
// stays within the one-second limits set in start() and must not be taken for a failure.
INSTANTIATE_TEST_SUITE_P(
    Downloader, ServerFault,
    ::testing::Values(FaultCase{"dropped", {"--drop-after", "b.mp4=400"}, State::ERROR},
                      FaultCase{"status500", {"--status", "b.mp4=500"}, State::ERROR},
                      FaultCase{"announcedShorter", {"--length", "b.mp4=600"}, State::ERROR},
                      FaultCase{"announcedLonger", {"--length", "b.mp4=1400"}, State::ERROR},
                      FaultCase{"slow", {"--delay", "b.mp4=400"}, State::FILES_VERIFIED},
                      FaultCase{"stalled", {"--stall", "b.mp4=400"}, State::ERROR},
                      FaultCase{"stalledAfterHeaders", {"--stall", "b.mp4=0"}, State::ERROR},
                      FaultCase{"neverAnswered", {"--delay", "b.mp4=60000"}, State::ERROR}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VideoDownloaderTest, AFileWhoseSizeDiffersFromTheListEndsTheRunInsteadOfLooping) {
    // The list says 120 but the whole file has 100, so no repeat could ever satisfy the check. The
    // run has to stop after one pass, which the single "start download" below confirms, and the
    // file must not be kept.
    serve({}, {}, R"({"file0":{"name":"a.mp4","size":120}})");
    writeFile(served_ / "a.mp4", bytes(100, 'a'));  // whole, but not what the list says
    start();
    ASSERT_TRUE(runToInterface());
    EXPECT_EQ(VideoDownloader::VideoState, State::ERROR);
    EXPECT_EQ(log.count(eng::LogLevel::Info, "start download"), 1);
    EXPECT_THAT(stored(), ElementsAre("list.json"));
}

// The parameter is pasted into the JSON text as it stands, so a case has to be written with its
// JSON escapes.
class UnsafeName : public VideoDownloaderTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnsafeName, IsRefusedBeforeAnythingIsWritten) {
    const std::string name = GetParam();
    serve({}, {},
          "{\"file0\":{\"name\":\"ok.mp4\",\"size\":2},\"file1\":{\"name\":\"" + name +
              "\",\"size\":2}}");
    // ok.mp4 and sub/x.mp4 really exist on the server, so a refusal can't be mistaken for a file
    // not found. ok.mp4 is also listed first: the names must all be checked before the first
    // download begins.
    writeFile(served_ / "ok.mp4", "OK");
    fs::create_directories(served_ / "sub");
    writeFile(served_ / "sub" / "x.mp4", "XX");
    start();
    ASSERT_TRUE(runToInterface());
    EXPECT_EQ(VideoDownloader::VideoState, State::ERROR);
    EXPECT_THAT(log.texts(eng::LogLevel::Warning),
                ::testing::Contains(::testing::HasSubstr("not a plain file name")));
    EXPECT_THAT(stored(), ElementsAre("list.json")) << "nothing fetched, not even ok.mp4";
    // data_ lies directly in /tmp, so this is the place that both "/tmp/x.mp4" and "../x.mp4"
    // would have written to.
    EXPECT_FALSE(fs::exists(data_.parent_path() / "x.mp4"));
}

INSTANTIATE_TEST_SUITE_P(Downloader, UnsafeName,
                         ::testing::Values("", "/tmp/x.mp4", "../x.mp4", "sub/x.mp4",
                                           "sub\\\\x.mp4", "..", "x\\u0000.mp4"));

TEST_F(VideoDownloaderTest, AListFetchThatOutlivesTheSceneIsHarmless) {
    serve({{"a.mp4", "AA"}}, {"--delay", "list.json=300"});
    start();
    engine.step(0.05f);  // the worker is waiting for the list
    // Removes the downloader while its request is still open, as the server holds the list back.
    ASSERT_TRUE(engine.loadSceneNow("Interface"));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // The sleep outlasts the delayed answer. These frames then give anything the worker handed
    // back to the engine a chance to run, and the state and the folder must still be untouched.
    for (int i = 0; i < 5; ++i) engine.step(0.05f);
    EXPECT_EQ(VideoDownloader::VideoState, State::CEHCK_NOT_RUN);
    EXPECT_THAT(stored(), ElementsAre());
}

// A headless frame loop runs unpaced whenever the wall clock is free: the list fetch must
// hold it from the frame that starts it, not only once its thread is under way.
TEST_F(VideoDownloaderTest, TheWallClockIsHeldFromTheFrameTheListFetchStartsUntilItEnds) {
    serve({{"a.mp4", "AA"}}, {"--delay", "list.json=300"});
    start();
    // One frame is enough to start the fetch, and the delay keeps it open while the clock is
    // checked.
    engine.step(0.05f);
    EXPECT_TRUE(eng::wallClockHeld());
    ASSERT_TRUE(runToInterface());
    EXPECT_FALSE(eng::wallClockHeld());
}

TEST(VideoDownloaderScene, WiresTheListTheStatusTextAndTheBar) {
    // Loads the app's real content instead of the fixture, so it checks the references stored in
    // the scene file. No frame is stepped, hence no server is needed.
    eng::Engine engine{eng::EngineOptions{TAVRO_SOURCE_DIR "/content", 1}};
    ASSERT_TRUE(engine.loadSceneNow("VideoDownloader"));
    auto* d = engine.findObjectOfType<VideoDownloader>();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->list);
    EXPECT_TRUE(d->statusText);
    EXPECT_TRUE(d->bar);
}

TEST(GenericDownloadList, ReadsNamesAndSizesUntilTheFirstMissingIndex) {
    eng::Engine engine;
    auto& list = engine.createObject("List").addComponent<GenericDownloadList>();
    list.parse(R"({"file0":{"name":"a.mp4","size":10},
                   "file1":{"name":"b.mp4","size":"20"},
                   "file2":{"name":"c.mp4","size":" 30 "},
                   "file3":{"name":"d.mp4","size":"forty"},
                   "file4":{"name":"e.mp4","size":4.5},
                   "file5":{"name":"f.mp4","size":3000000000},
                   "file6":{"name":"g.mp4"},
                   "file7":{"name":"h.mp4","size":true},
                   "file9":{"name":"j.mp4","size":9},
                   "other":{"name":"k.mp4","size":1}})");
    EXPECT_THAT(list.getFileNames(), ElementsAre("a.mp4", "b.mp4", "c.mp4", "d.mp4", "e.mp4",
                                                 "f.mp4", "g.mp4", "h.mp4"));
    // A number in a string counts, even with blanks around it. Text, a fraction, a boolean, a
    // missing size and 3000000000, which exceeds a signed 32-bit integer, all give 0. Such an
    // entry keeps its place, so names and sizes stay matched by index. file8 is missing, so file9
    // is not read.
    EXPECT_THAT(list.getFileSizez(), ElementsAre(10, 20, 30, 0, 0, 0, 0, 0));
    EXPECT_THROW(list.parse("[]"), std::exception);
    EXPECT_EQ(list.getFileNames().size(), 8u) << "a failed parse leaves the list as it was";
}

}  // namespace
