// A document flushed onto a full disk: a tmpfs of 64 KiB, mounted in a mount namespace of
// this test's own. Where mounting is not allowed the test is skipped; injected write
// errors cover the same path in RedundantFileWriterTest.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "src/data/JSONSaveFile.h"
#include "tests/src/data/SaveTestSupport.h"

using SaveTesting::readText;
using TavroUtils::Data::JSONSaveFile;

namespace {

// Sets up the small disk in three steps, each needing the one before it, and stores the first
// failure as text in problem_. An empty problem_ is therefore the only sign that a mount exists,
// both for the test that asks and for the destructor.
class MountedTmpfs {
public:
    explicit MountedTmpfs(const std::filesystem::path& at) : at_(at) {
        if (unshare(CLONE_NEWNS) != 0) {
            problem_ = std::string("no mount namespace: ") + std::strerror(errno);
        } else if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            // A new namespace starts with the propagation settings of the old one. Unless
            // everything under "/" is made private first, the tmpfs mounted next could spread to
            // the rest of the system.
            problem_ = std::string("mounts stay shared: ") + std::strerror(errno);
        } else if (mount("tavro-full-disk", at.c_str(), "tmpfs", 0, "size=64k") != 0) {
            problem_ = std::string("no tmpfs: ") + std::strerror(errno);
        }
    }
    ~MountedTmpfs() {
        // MNT_DETACH takes the mount out of the tree even if a file on it is still open.
        if (problem_.empty()) umount2(at_.c_str(), MNT_DETACH);
    }
    MountedTmpfs(const MountedTmpfs&) = delete;
    MountedTmpfs& operator=(const MountedTmpfs&) = delete;
    const std::string& problem() const { return problem_; }

private:
    std::filesystem::path at_;
    std::string problem_;
};

// Writes until the disk is full.
void fill(const std::filesystem::path& file) {
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'f');
    // A short write still returns a positive count, so the loop goes on until a call fails
    // outright; errno is then read before close() can change it.
    while (write(fd, block.data(), block.size()) > 0) {
    }
    EXPECT_EQ(errno, ENOSPC);
    close(fd);
}

TEST(SaveFullDiskTest, FullDiskKeepsTheOldDocumentAndLogsTheErrorAfterTheLastRetry) {
    SaveTesting::TempFolder mountPoint;
    // Declared after mountPoint and so destroyed before it: the tmpfs is gone by the time the
    // folder is removed.
    MountedTmpfs disk(mountPoint.path());
    if (!disk.problem().empty()) GTEST_SKIP() << disk.problem();

    eng::Engine engine;
    eng::platform::setPersistentDataPath(mountPoint.path());
    JSONSaveFile document("tavro", "settings", false, false);
    document["A"] = "old";
    document.flush();
    // The filler comes after the first flush, so the old document is already stored and only the
    // room for a new one is missing.
    fill(mountPoint.path() / "filler");

    document["A"] = std::string(3000, 'n');
    eng::LogCapture log;
    document.flush();
    for (int frame = 1; frame <= 4; ++frame) {
        // Checked before each step, so the error may appear in the fourth step at the earliest.
        EXPECT_FALSE(log.contains(eng::LogLevel::Error,
                                  "Write to: " + document.path() + " failed permenantly!"));
        engine.step(0.02f);
    }
    EXPECT_EQ(log.texts(eng::LogLevel::Warning).size(), 4u);
    EXPECT_EQ(log.texts(eng::LogLevel::Error),
              std::vector<std::string>{"Write to: " + document.path() + " failed permenantly!"});
    EXPECT_EQ(readText(document.path()), R"({"A":"old"})");
    EXPECT_FALSE(std::filesystem::exists(document.path() + ".tmp"));

    // With room again, the next flush writes the document in memory.
    std::filesystem::remove(mountPoint.path() / "filler");
    document.flush();
    EXPECT_EQ(readText(document.path()), R"({"A":")" + std::string(3000, 'n') + R"("})");
}

}  // namespace
