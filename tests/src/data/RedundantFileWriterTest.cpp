/*
 * Makes chosen write attempts fail and checks what the writer retries, logs and leaves on disk.
 * The first attempt runs inside flush() or WriteFile(); a failed one waits in writes and is tried
 * again once per engine step, up to five attempts in all. The writer is a shared instance, so a
 * test hands it its own FailingFileOperations before the write it wants to disturb. Until an
 * attempt succeeds, the previous document must stay as it was.
 */
#include "src/data/RedundantFileWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "src/data/Crypto.h"
#include "src/data/JSONSaveFile.h"
#include "tests/src/data/SaveTestSupport.h"

using SaveTesting::FailingFileOperations;
using SaveTesting::readText;
using TavroUtils::Data::Crypto;
using TavroUtils::Data::JSONSaveFile;
using TavroUtils::Data::RedundantFileWriter;
using Step = FailingFileOperations::Step;

namespace {

// Compared with the log as a whole string, so wording and spelling are part of the expectation.
std::string warningFor(const std::string& path, int retryCount) {
    return "Write to: " + path + " failed temporaraly, will retry next frame.(retry count: " +
           std::to_string(retryCount) + ")";
}

std::string errorFor(const std::string& path) {
    return "Write to: " + path + " failed permenantly!";
}

// A document that was written once with {"A":"old"} and now holds {"A":"new"} in memory.
class RedundantFileWriterTest : public SaveTesting::SaveTest {
protected:
    // This flush runs before a test installs its failures, so "old" is on disk when the attempts
    // start to count.
    RedundantFileWriterTest() {
        file["A"] = "old";
        file.flush();
        file["A"] = "new";
    }

    // Attempts are counted from 0 and both ends are included, so (0, 0) fails just the first and
    // (0, -1) none. The result is shared with the writer, which lets the test read the running
    // count.
    std::shared_ptr<FailingFileOperations> failAttempts(int first, int last,
                                                        Step step = Step::Write) {
        auto operations = std::make_shared<FailingFileOperations>(first, last, step);
        RedundantFileWriter::getInstance().setFileOperations(operations);
        return operations;
    }

    std::string onDisk() const { return readText(file.path()); }

    // Constructed after the SaveTest base and before the constructor body, which already flushes
    // it.
    JSONSaveFile file{"tavro", "doc", false, false};
};

struct RetryCase {
    int failures;             // attempts 0 .. failures - 1 fail
    int attempts;             // attempts made in all
    std::vector<int> warned;  // retry counts of the warnings
    bool permanent;           // the error line
};

void PrintTo(const RetryCase& c, std::ostream* out) {
    *out << c.failures << " failures";
}

class RedundantFileWriterRetryTest : public RedundantFileWriterTest,
                                     public ::testing::WithParamInterface<RetryCase> {};

TEST_P(RedundantFileWriterRetryTest, RetriesOncePerFrameUpToFiveAttempts) {
    const RetryCase& c = GetParam();
    auto operations = failAttempts(0, c.failures - 1);
    eng::LogCapture log;
    file.flush();
    // Seven frames go past the last possible retry in frame 4, to show that no sixth attempt
    // follows.
    for (int frame = 1; frame <= 7; ++frame) {
        engine->step(0.02f);
        // flush() has made one attempt before the first frame. With 4 failures the count is 2, 3,
        // 4, 5 after frames 1 to 4 and then stays at 5.
        EXPECT_EQ(operations->attempts, std::min(frame + 1, c.attempts)) << "frame " << frame;
    }
    std::vector<std::string> warnings;
    for (int count : c.warned) warnings.push_back(warningFor(file.path(), count));
    EXPECT_EQ(log.texts(eng::LogLevel::Warning), warnings);
    EXPECT_EQ(log.contains(eng::LogLevel::Error, errorFor(file.path())), c.permanent);
    // After a permanent failure the new content exists in memory only, and the file still holds
    // the old one.
    EXPECT_EQ(onDisk(), c.permanent ? R"({"A":"old"})" : R"({"A":"new"})");
    EXPECT_FALSE(std::filesystem::exists(file.path() + ".tmp"));
    EXPECT_TRUE(RedundantFileWriter::getInstance().writes.empty());
}

// Four and five failures are the two sides of the limit: the fifth attempt either succeeds or logs
// the error. That last failure gives no warning, so the retry counts end at 3.
INSTANTIATE_TEST_SUITE_P(Counts, RedundantFileWriterRetryTest,
                         ::testing::Values(RetryCase{0, 1, {}, false}, RetryCase{1, 2, {0}, false},
                                           RetryCase{4, 5, {0, 1, 2, 3}, false},
                                           RetryCase{5, 5, {0, 1, 2, 3}, true},
                                           RetryCase{100, 5, {0, 1, 2, 3}, true}),
                         [](const auto& info) {
                             return "Failures" + std::to_string(info.param.failures);
                         });

// Because each round leaves "old" on disk, the next step starts from the same state. Five frames
// are enough to use up the four retries, and the temporary file must be gone whichever step
// failed.
TEST_F(RedundantFileWriterTest, EveryFailedStepKeepsThePreviousDocument) {
    for (Step step : {Step::Write, Step::ReadBackDiffers, Step::Replace}) {
        auto operations = failAttempts(0, 100, step);
        eng::LogCapture log;
        file.flush();
        for (int frame = 0; frame < 5; ++frame) engine->step(0.02f);
        EXPECT_TRUE(log.contains(eng::LogLevel::Error, errorFor(file.path())));
        EXPECT_EQ(onDisk(), R"({"A":"old"})");
        EXPECT_FALSE(std::filesystem::exists(file.path() + ".tmp"));
    }
}

// Attempt 0 fails and waits with "new". The second flush is attempt 1, succeeds and drops the
// waiting entry. Without that, the next frame would make a third attempt and put "new" over
// "newest".
TEST_F(RedundantFileWriterTest, SecondFlushCancelsThePendingRetry) {
    auto operations = failAttempts(0, 0);
    file.flush();
    ASSERT_EQ(RedundantFileWriter::getInstance().writes.size(), 1u);

    file["A"] = "newest";
    file.flush();
    EXPECT_TRUE(RedundantFileWriter::getInstance().writes.empty());
    for (int frame = 0; frame < 3; ++frame) engine->step(0.02f);
    EXPECT_EQ(operations->attempts, 2);
    EXPECT_EQ(onDisk(), R"({"A":"newest"})");
}

// The two paths differ only in the case of one letter, so they must be compared exactly. Attempts
// 0 and 1 fail and both wait; one frame then retries both, which makes 4.
TEST_F(RedundantFileWriterTest, OnlyRetriesOfTheSamePathAreCancelled) {
    auto operations = failAttempts(0, 1);
    RedundantFileWriter& writer = RedundantFileWriter::getInstance();
    const std::string upper = document("Other.sav").string();
    const std::string lower = document("other.sav").string();
    writer.WriteFile(upper, "{}", true, false, 0);
    writer.WriteFile(lower, "[]", true, false, 0);
    ASSERT_EQ(writer.writes.size(), 2u);
    EXPECT_EQ(writer.writes[0].path, upper);
    EXPECT_EQ(writer.writes[1].path, lower);

    engine->step(0.02f);
    EXPECT_EQ(operations->attempts, 4);
    EXPECT_EQ(readText(upper), "{}");
    EXPECT_EQ(readText(lower), "[]");
}

// The waiting entry must not be enciphered again by the retry: a single Decrypt() has to give the
// text back.
TEST_F(RedundantFileWriterTest, RetryEnciphersTheContentsOnce) {
    failAttempts(0, 0);
    RedundantFileWriter::getInstance().WriteFile(file.path(), R"({"A":"x"})", true, true, 0);
    engine->step(0.02f);
    EXPECT_EQ(Crypto().Decrypt(onDisk()), R"({"A":"x"})");
}

TEST_F(RedundantFileWriterTest, TextReadBackMustParseWhenAsked) {
    struct Case {
        const char* contents;
        bool testJSON;
        bool encrypted;
        bool written;
    };
    const Case cases[] = {
        {"not json", true, false, false},   {"not json", false, false, true},
        {"[1]", true, false, true},  // the parse result is not inspected
        {"not json", true, true, false},    {"not json", false, true, true},
        {R"({"A":"x"})", true, true, true},
    };
    RedundantFileWriter& writer = RedundantFileWriter::getInstance();
    for (const Case& c : cases) {
        const std::string path = document("direct.sav").string();
        // Removes the file of the previous row, which would otherwise pass for the result of this
        // one.
        std::filesystem::remove(path);
        eng::LogCapture log;
        // Starting at retry count 4 makes this the last attempt, so a failure logs its error at
        // once and no frame is needed.
        writer.WriteFile(path, c.contents, c.testJSON, c.encrypted, 4);
        EXPECT_EQ(log.contains(eng::LogLevel::Error, errorFor(path)), !c.written) << c.contents;
        if (c.written)
            EXPECT_EQ(readText(path), c.encrypted ? Crypto().Encrypt(c.contents) : c.contents);
        else
            EXPECT_FALSE(std::filesystem::exists(path));
    }
}

// Records, in every lateUpdate, how many attempts were made so far.
class AttemptProbe : public eng::Component {
public:
    std::shared_ptr<FailingFileOperations> operations;
    std::vector<int> seen;

protected:
    void lateUpdate() override { seen.push_back(operations->attempts); }
};

TEST_F(RedundantFileWriterTest, RetryRunsAtTheEndOfTheFrameAfterDrawing) {
    auto& probe = engine->createObject("probe").addComponent<AttemptProbe>();
    probe.operations = failAttempts(0, 1);
    file.flush();
    engine->step(0.02f);
    engine->step(0.02f);
    // flush() makes attempt 1, which the first lateUpdate sees; the retry after it makes 2, seen
    // in the second frame. Retries running before lateUpdate would give 2 and 3.
    EXPECT_EQ(probe.seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(probe.operations->attempts, 3);
}

TEST_F(RedundantFileWriterTest, PendingRetrySurvivesASceneChange) {
    RedundantFileWriter& writer = RedundantFileWriter::getInstance();
    EXPECT_EQ(writer.object().name(), "REDUNDANT_FILE_WRITER");
    EXPECT_EQ(&RedundantFileWriter::getInstance(), &writer);

    // Serves as the control: it must vanish, which proves that the scene really changed while the
    // writer's object stayed.
    engine->createObject("scene object");
    failAttempts(0, 1);
    file.flush();
    engine->loadScene("Next");
    engine->step(0.02f);  // attempt 1 fails, then the scene changes
    ASSERT_EQ(engine->activeSceneName(), "Next");
    EXPECT_EQ(engine->findObject("scene object"), nullptr);
    // The entry waiting here was queued again by the failure in the frame of the change. The next
    // attempt is the third and succeeds.
    ASSERT_EQ(writer.writes.size(), 1u);

    engine->step(0.02f);
    EXPECT_EQ(onDisk(), R"({"A":"new"})");
}

}  // namespace
