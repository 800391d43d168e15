// The log written from several threads at once, as the downloader's worker does beside the
// main thread.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"

namespace {

TEST(Log, MessagesFromSeveralThreadsAllReachTheCapture) {
    eng::LogCapture log;
    constexpr int PER_THREAD = 5000;
    std::vector<std::thread> writers;
    for (const char* text : {"from one", "from another", "from a third"})
        writers.emplace_back([text] {
            for (int i = 0; i < PER_THREAD; ++i) eng::log::info(text);
        });
    // The main thread asks meanwhile, as a test polling for a line does once a frame. The
    // pause matters: a loop that takes the lock again at once can starve the writers.
    int seen = 0;
    while (seen < PER_THREAD) {
        seen = log.count(eng::LogLevel::Info, "from one");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (std::thread& w : writers) w.join();
    EXPECT_EQ(log.count(eng::LogLevel::Info, "from another"), PER_THREAD);
    EXPECT_EQ(log.count(eng::LogLevel::Info, "from a third"), PER_THREAD);
    EXPECT_EQ(log.entries().size(), 3u * PER_THREAD);
}

// Lines made of pieces read as the same text joined by hand, one after another in the
// shared buffer: no piece of an earlier line is left in a later one.
TEST(Log, LinesMadeOfPiecesReadAsTheirTextsAndNumbersJoined) {
    eng::LogCapture log;
    eng::log::info("resultBigNumber: ", 42);
    eng::log::info(-7, "+", 1234567890123LL, "=", std::string("x"));
    eng::log::info("NOT activating robot because:", 0u, "<", 6);
    const std::vector<std::string> lines = log.texts(eng::LogLevel::Info);
    EXPECT_EQ(lines, (std::vector<std::string>{"resultBigNumber: 42", "-7+1234567890123=x",
                                               "NOT activating robot because:0<6"}));
}

}  // namespace
