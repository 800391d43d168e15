// Kills the start that moves a book's documents into profile 1, at random moments of the
// move, and checks after each kill that every document is whole in exactly one place, then
// that the next start completes the move.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/paths.h"
#include "src/data/ProfileStore.h"
#include "tests/src/data/SaveTestSupport.h"

extern char** environ;

using SaveTesting::readText;
using SaveTesting::writeText;
using TavroUtils::Data::ProfileStore;
namespace fs = std::filesystem;

namespace {

struct MoveRun {
    bool killed = false;
    std::chrono::microseconds took{};  // from "start" to the end of the program
};

// Starts the moving program on `data`, waits for its "start", kills it `delay` later (none:
// lets it end) and waits for it.
MoveRun startMove(const fs::path& data, std::optional<std::chrono::microseconds> delay) {
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string program = PROFILE_MOVE_LOOP;
    const std::string folder = data.string();
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(folder.c_str()), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    MoveRun run;
    if (spawned == 0) {
        std::string said;
        char buffer[256];
        while (said.find('\n') == std::string::npos) {
            const ssize_t n = read(out[0], buffer, sizeof buffer);
            if (n <= 0) break;
            said.append(buffer, static_cast<std::size_t>(n));
        }
        const auto started = std::chrono::steady_clock::now();
        if (delay) {
            std::this_thread::sleep_for(*delay);
            kill(child, SIGKILL);
        }
        int status = 0;
        waitpid(child, &status, 0);
        run.took = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - started);
        run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
    close(out[0]);
    return run;
}

struct Book {
    std::string progress = R"({"CURRENT_CHAPTER":"3", "ACTION_INDEX":"7"})";
    std::string lines;
    Book() {
        for (int i = 0; i < 500; ++i)
            lines += "{\"date\":\"2026-12-01T10:00:00Z\",\"entries\":{\"game\":\"cap1game" +
                     std::to_string(i % 9 + 1) + "\",\"state\":" + std::to_string(i % 2) +
                     "},\"event\":\"gameOver\",\"gameTime\":" + std::to_string(i) + "}\n";
    }
    void writeInto(const fs::path& data) const {
        writeText(data / "progress.sav", progress);
        writeText(data / "analytics.jsonl", lines);
    }
    // Each document whole, in the data folder or in profile 1, never in both once the new
    // folder has its name. Returns whether the move had reached that point.
    bool checkOnePlace(const fs::path& data) const {
        const fs::path first = data / "profiles" / "1";
        if (!fs::exists(data / "profiles")) {
            EXPECT_EQ(readText(data / "progress.sav"), progress);
            EXPECT_EQ(readText(data / "analytics.jsonl"), lines);
            return false;
        }
        EXPECT_EQ(readText(first / "progress.sav"), progress);
        EXPECT_EQ(readText(first / "analytics.jsonl"), lines);
        // An old document still in place is named by the marker, for the next start to remove.
        if (fs::exists(data / "progress.sav") || fs::exists(data / "analytics.jsonl")) {
            EXPECT_TRUE(fs::exists(data / "profiles" / "moved.json"));
        }
        return true;
    }
    void checkMoved(const fs::path& data) const {
        EXPECT_EQ(readText(data / "profiles" / "1" / "progress.sav"), progress);
        EXPECT_EQ(readText(data / "profiles" / "1" / "analytics.jsonl"), lines);
        EXPECT_FALSE(fs::exists(data / "progress.sav"));
        EXPECT_FALSE(fs::exists(data / "analytics.jsonl"));
        EXPECT_FALSE(fs::exists(data / "profiles.moving"));
        EXPECT_FALSE(fs::exists(data / "profiles" / "moved.json"));
    }
};

TEST(ProfileMoveCrashTest, AKilledMoveLosesAndDoublesNothing) {
    eng::Engine engine;
    const Book book;
    // Kills are spread over the time a whole move takes on this disk.
    std::vector<long> took;
    for (int i = 0; i < 5; ++i) {
        SaveTesting::TempFolder data;
        book.writeInto(data.path());
        const MoveRun run = startMove(data.path(), std::nullopt);
        ASSERT_FALSE(run.killed);
        book.checkMoved(data.path());
        took.push_back(run.took.count());
    }
    std::sort(took.begin(), took.end());
    std::mt19937 random(3511);
    // A busy machine changes how long a move takes: a run that ends before its kill narrows
    // the spread, so that the kills keep landing inside the move.
    long spread = took[2] + took[2] / 2;

    int kills = 0;
    int beforeRename = 0;
    int afterRename = 0;
    for (int attempt = 0; kills < 300 && attempt < 3000; ++attempt) {
        SaveTesting::TempFolder data;
        book.writeInto(data.path());
        const long delay = std::uniform_int_distribution<long>(0, spread)(random);
        const MoveRun run = startMove(data.path(), std::chrono::microseconds(delay));
        if (!run.killed) {
            spread = std::max(spread * 9 / 10, took[0] / 2);
            continue;
        }
        ++kills;
        SCOPED_TRACE("kill " + std::to_string(kills));
        ++(book.checkOnePlace(data.path()) ? afterRename : beforeRename);
        eng::platform::setPersistentDataPath(data.path());
        const auto profiles = ProfileStore::open();
        ASSERT_EQ(profiles.size(), 1u);
        EXPECT_FALSE(profiles[0].damaged());
        book.checkMoved(data.path());
        if (HasFailure()) return;
    }
    EXPECT_GE(kills, 300);
    EXPECT_GT(beforeRename, 0);
    EXPECT_GT(afterRename, 0);
    std::printf("%d kills: %d before the new folder took its name, %d after\n", kills, beforeRename,
                afterRename);
}

}  // namespace
