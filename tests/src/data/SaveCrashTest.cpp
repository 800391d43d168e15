// Kills a program that flushes a document over and over, at random moments, and opens the
// document after each kill: it must hold the content before or after the interrupted flush,
// whole.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "engine/core/engine.h"
#include "engine/platform/paths.h"
#include "src/data/JSONSaveFile.h"
#include "tests/data/crash_payload.h"
#include "tests/src/data/SaveTestSupport.h"

extern char** environ;

using TavroUtils::Data::JSONSaveFile;

namespace {

struct KilledRun {
    int lastAnnounced = 0;  // the content the last flush began to write
    bool killed = false;
};

// Starts the flushing program, lets it begin its first flush, kills it `delay` later and
// returns what it had announced.
KilledRun runAndKill(const std::filesystem::path& data, std::chrono::microseconds delay) {
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string program = SAVE_FLUSH_LOOP;
    const std::string folder = data.string();
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(folder.c_str()), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    KilledRun run;
    if (spawned == 0) {
        std::string announced;
        char buffer[4096];
        auto readSome = [&] {
            const ssize_t n = read(out[0], buffer, sizeof buffer);
            if (n > 0) announced.append(buffer, static_cast<std::size_t>(n));
            return n > 0;
        };
        // Start-up only reads the document: the clock starts with the first flush.
        while (announced.find('\n') == std::string::npos && readSome()) {
        }
        std::this_thread::sleep_for(delay);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        while (readSome()) {
        }
        // The last complete line; a line cut by the kill announced no flush.
        const auto end = announced.rfind('\n');
        if (end != std::string::npos) {
            const auto start = end == 0 ? std::string::npos : announced.rfind('\n', end - 1);
            run.lastAnnounced =
                std::stoi(announced.substr(start == std::string::npos ? 0 : start + 1));
        }
    }
    close(out[0]);
    return run;
}

TEST(SaveCrashTest, KilledFlushLeavesThePreviousOrTheNewDocument) {
    SaveTesting::TempFolder data;
    {
        eng::Engine engine;
        eng::platform::setPersistentDataPath(data.path());
        JSONSaveFile first("tavro", SaveCrash::DOCUMENT, false, false);
        first["COUNTER"] = 0;
        first["PAYLOAD"] = SaveCrash::payloadFor(0);
        first.flush();
    }
    eng::platform::setPersistentDataPath(data.path());

    std::mt19937 random(4177);
    std::uniform_int_distribution<int> delayMicros(0, 20000);
    int stored = 0;
    int keptPrevious = 0;  // killed inside a flush, before its rename
    int flushes = 0;
    for (int killNumber = 0; killNumber < 200; ++killNumber) {
        const KilledRun run =
            runAndKill(data.path(), std::chrono::microseconds(delayMicros(random)));
        ASSERT_TRUE(run.killed) << "kill " << killNumber << ": the program ended by itself";
        ASSERT_GT(run.lastAnnounced, stored) << "kill " << killNumber << ": no flush began";

        JSONSaveFile document("tavro", SaveCrash::DOCUMENT, false, false);
        ASSERT_FALSE(document.newSaveFile) << "kill " << killNumber << ": the document was damaged";
        const int counter = document["COUNTER"].asInt();
        ASSERT_EQ(document["PAYLOAD"].asString(), SaveCrash::payloadFor(counter))
            << "kill " << killNumber;
        ASSERT_TRUE(counter == run.lastAnnounced || counter == run.lastAnnounced - 1)
            << "kill " << killNumber << ": holds " << counter << " while writing "
            << run.lastAnnounced;
        if (counter == run.lastAnnounced - 1) ++keptPrevious;
        flushes += run.lastAnnounced - stored;
        stored = counter;
    }
    std::printf("200 kills over %d flushes; %d kills came inside a flush, before its rename\n",
                flushes, keptPrevious);
}

}  // namespace
