// Opening things with the desktop's opener and quitting: logged only while system actions
// are off (headless runs, tests), and the opener started without a shell when they are on.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/system_actions.h"

namespace {

TEST(SystemActionsTest, OffByDefaultTheyOnlySayWhatWouldHappen) {
    eng::Engine engine;
    eng::LogCapture log;
    EXPECT_FALSE(eng::platform::systemActionsEnabled());
    eng::platform::openWithSystem("https://www.example.org/a b");
    eng::platform::quitApplication(engine);
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "Would open: https://www.example.org/a b"));
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "Would quit the app"));
    // The request was only logged: the engine itself must not have been told to quit.
    EXPECT_FALSE(engine.quitRequested());
}

TEST(SystemActionsTest, ANewEngineTurnsThemOffAgain) {
    {
        // The inner scope ends the first engine before the second is made. The switch is set
        // without naming an engine, so it could outlive the one it was turned on for.
        eng::Engine engine;
        eng::platform::setSystemActionsEnabled(true);
        eng::platform::quitApplication(engine);
        EXPECT_TRUE(engine.quitRequested());
    }
    eng::Engine engine;
    EXPECT_FALSE(eng::platform::systemActionsEnabled());
}

// A stand-in opener on the PATH records how it was started.
TEST(SystemActionsTest, TheOpenerGetsTheTargetAsItsOneArgumentWithNoShellBetween) {
    char pattern[] = "/tmp/tavro-opener-XXXXXX";
    // mkdtemp writes the folder's name over the X's, so the pattern has to be a writable array.
    const std::filesystem::path dir = mkdtemp(pattern);
    const std::filesystem::path record = dir / "args";
    const std::filesystem::path injected = dir / "injected";
    // Linux desktops open things with xdg-open and macOS with open; both names get the same
    // script.
    for (const char* name : {"xdg-open", "open"}) {
        std::ofstream script(dir / name);
        // The script writes its argument count and first argument to a temporary file, then
        // renames it. The record therefore appears complete, and the wait below cannot read half
        // of it.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << record.string() << ".tmp\"\n"
               << "mv \"" << record.string() << ".tmp\" \"" << record.string() << "\"\n";
        script.close();
        std::filesystem::permissions(dir / name, std::filesystem::perms::owner_all);
    }
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

    eng::Engine engine;
    eng::LogCapture log;
    eng::platform::setSystemActionsEnabled(true);
    // A shell would split this at the spaces and run the touch, creating the injected file.
    const std::string target = "/home/copil/Resurse $(touch " + injected.string() + "); x";
    eng::platform::openWithSystem(target);
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "Opening: " + target));

    // The opener runs on its own, so its record is waited for, at most 500 times 10 ms, or about 5
    // seconds.
    for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "1\n" + target + "\n");
    EXPECT_FALSE(std::filesystem::exists(injected));
    std::filesystem::remove_all(dir);
}

}  // namespace
