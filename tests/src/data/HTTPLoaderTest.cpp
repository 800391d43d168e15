// HTTPLoader against the local content server, stepped on the engine clock.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "engine/core/engine.h"
#include "src/data/HTTPLoader.h"
#include "tools/content-server/content_server_process.h"

using TavroUtils::Data::HTTPLoader;
using TavroUtils::Data::HTTPResult;
namespace fs = std::filesystem;

namespace {

// Adds nothing to eng::Component; the tests need some component on an object to start tasks from,
// and destroying that object ends them.
class TaskHost : public eng::Component {};

// Gives each test its own folder, local server and engine. The folder is declared before the
// server because the server is constructed with a path inside it, and the host comes after the
// engine that creates it. The loader works on two clocks: transfers take real time, while its
// waits are counted in game time that passes only through engine.step.
class HTTPLoaderTest : public ::testing::Test {
protected:
    static fs::path makeFolder() {
        // mkdtemp overwrites the X characters in place, so the pattern must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/tavro-http-XXXXXX";
        const fs::path dir = mkdtemp(pattern);
        fs::create_directories(dir / "served");
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the server starts.
        std::ofstream(dir / "served" / "list.json") << R"({"file0":{"name":"a.mp4","size":3}})";
        return dir;
    }
    ~HTTPLoaderTest() override { fs::remove_all(dir_); }

    // Starts the loader's task and steps frames of `dt` game seconds until it completes,
    // sleeping a little between frames so the transfer can run.
    std::optional<HTTPResult> run(const std::shared_ptr<HTTPLoader>& loader, float dt = 0.05f) {
        std::optional<HTTPResult> result;
        // The listener is added before the task starts, so no completion can be missed.
        loader->LoadComplete.add([&](HTTPLoader&, const HTTPResult& r) {
            result = r;
            completedAt = eng::time();
        });
        host.startTask(loader->load());
        // The limit is in real time, so a transfer that never finishes ends the loop after ten
        // seconds and run returns an empty optional.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!result && std::chrono::steady_clock::now() < deadline) {
            engine.step(dt);
            // Only the first frame in which the request is seen as done is noted; the negative
            // start value marks it as not seen yet.
            if (loader->loader && loader->loader->isDone() && finishedSeenAt < 0)
                finishedSeenAt = eng::time();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return result;
    }

    fs::path dir_ = makeFolder();
    content_server::ContentServerProcess server{dir_ / "served", {"--status", "gone.json=404"}};
    eng::Engine engine;
    TaskHost& host = engine.createObject("Host").addComponent<TaskHost>();
    float completedAt = -1;
    float finishedSeenAt = -1;
};

TEST_F(HTTPLoaderTest, TheCacheParameterIsAddedOnlyWhenAsked) {
    struct Case {
        bool forceNoCache;
        const char* address;
        const char* pattern;
    };
    // The parameter is joined with ? when the address has no query and with & when it has one.
    const Case cases[] = {
        {false, "http://127.0.0.1/list.json", R"(http://127\.0\.0\.1/list\.json)"},
        {true, "http://127.0.0.1/list.json", R"(http://127\.0\.0\.1/list\.json\?r=(\d+))"},
        {true, "http://127.0.0.1/list.json?v=2", R"(http://127\.0\.0\.1/list\.json\?v=2&r=(\d+))"},
    };
    for (const Case& c : cases) {
        HTTPLoader::forceNoCache = c.forceNoCache;
        // The number varies from loader to loader, so many are made to test its range of 1 to
        // 9999.
        for (int i = 0; i < 200; ++i) {
            const HTTPLoader loader(c.address);
            std::smatch m;
            ASSERT_TRUE(std::regex_match(loader.address(), m, std::regex(c.pattern)))
                << loader.address();
            // Entry 0 is the whole match, so a size of 1 means the pattern has no number to check.
            if (m.size() < 2) continue;
            const int r = std::stoi(m[1]);
            EXPECT_GE(r, 1);
            EXPECT_LE(r, 9999);
        }
    }
}

TEST_F(HTTPLoaderTest, ASuccessCarriesTheBodyAsTextAndBytes) {
    auto loader = std::make_shared<HTTPLoader>(server.url("list.json"));
    const auto result = run(loader);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->error, "");
    EXPECT_EQ(result->content, R"({"file0":{"name":"a.mp4","size":3}})");
    ASSERT_TRUE(result->bytes);
    EXPECT_EQ(std::string(result->bytes->begin(), result->bytes->end()), result->content);
    // The byte count matches the 35 bytes of the served body.
    EXPECT_EQ(loader->loadedBytes(), static_cast<std::int64_t>(result->content.size()));
}

TEST_F(HTTPLoaderTest, A404GivesAnErrorAndNoContent) {
    const auto result = run(std::make_shared<HTTPLoader>(server.url("gone.json")));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->content, "");
    EXPECT_NE(result->error, "");
}

TEST_F(HTTPLoaderTest, LoadCompleteComesHalfASecondAfterTheRequestFinished) {
    // Frames of 0.02 s are finer than the default, to measure the delay more closely.
    const auto result = run(std::make_shared<HTTPLoader>(server.url("list.json")), 0.02f);
    ASSERT_TRUE(result);
    ASSERT_GE(finishedSeenAt, 0);
    // The small allowance below absorbs float rounding. The 0.05 s above leaves room for two and a
    // half frames, since completion can only be noticed on a frame.
    EXPECT_GE(completedAt, finishedSeenAt + 0.5f - 1e-4f);
    EXPECT_LE(completedAt, finishedSeenAt + 0.5f + 0.05f);
}

TEST_F(HTTPLoaderTest, NoRequestExistsBeforeTheFirstFrameOfTheTaskHasPassed) {
    auto loader = std::make_shared<HTTPLoader>(server.url("list.json"));
    host.startTask(loader->load());
    // Starting the task must not create the request yet, and loadedBytes has to answer 0 while
    // there is none.
    EXPECT_EQ(loader->loadedBytes(), 0);
    EXPECT_EQ(loader->loader, nullptr);
    engine.step(0.02f);
    EXPECT_NE(loader->loader, nullptr) << "made at the end of the first frame";
}

TEST_F(HTTPLoaderTest, AFormIsPosted) {
    // Passing form fields makes the request a POST, and the echo address returns the body it
    // received.
    auto loader = std::make_shared<HTTPLoader>(server.url("echo"),
                                               std::vector<eng::FormField>{{"game", "cap1game2"}});
    const auto result = run(loader);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->content, "game=cap1game2");
}

TEST_F(HTTPLoaderTest, ADownloadFileTakesTheBodyInsteadOfMemory) {
    auto loader = std::make_shared<HTTPLoader>(server.url("list.json"));
    // The target is set before the task starts. The body then goes to the file, leaving content
    // empty and bytes unset, while loadedBytes still counts it.
    loader->setDownloadFile(dir_ / "copy.json");
    const auto result = run(loader);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->error, "");
    EXPECT_EQ(result->content, "");
    EXPECT_FALSE(result->bytes);
    std::ifstream in(dir_ / "copy.json");
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), R"({"file0":{"name":"a.mp4","size":3}})");
    EXPECT_EQ(loader->loadedBytes(), static_cast<std::int64_t>(text.str().size()));
}

TEST_F(HTTPLoaderTest, AListenerMayDropTheLoaderAndAGoneHostEndsTheTaskSilently) {
    auto dropped = std::make_shared<HTTPLoader>(server.url("list.json"));
    int completions = 0;
    dropped->LoadComplete.add([&](HTTPLoader&, const HTTPResult&) {
        ++completions;
        // Releases the test's own reference in the middle of the callback; the loader must stay
        // valid until its task is through.
        dropped.reset();  // the task keeps the loader alive until it has ended
    });
    host.startTask(dropped->load());

    auto orphan = std::make_shared<HTTPLoader>(server.url("list.json"));
    orphan->LoadComplete.add([&](HTTPLoader&, const HTTPResult&) { ++completions; });
    eng::Object& shortLived = engine.createObject("ShortLived");
    shortLived.addComponent<TaskHost>().startTask(orphan->load());
    // One frame lets the second task get under way before its host is destroyed, so a task in
    // progress is what gets cut off.
    engine.step(0.02f);
    eng::destroy(shortLived);

    for (int i = 0; i < 100 && completions == 0; ++i) {
        engine.step(0.05f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Another 20 * 0.05 = 1 s of game time exceeds the half-second completion delay, giving the
    // orphaned loader time to report if its task were still running. The count must stay at 1.
    for (int i = 0; i < 20; ++i) engine.step(0.05f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(dropped, nullptr);
}

}  // namespace
