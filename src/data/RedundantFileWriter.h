#pragma once
// Writes a text file and proves the write by reading it back; a failed write is retried at
// the end of a later frame, at most MAX_RETRY_COUNT + 1 times. A persistent singleton on the
// object "REDUNDANT_FILE_WRITER", whose pending retries survive scene changes.
//
// Each attempt writes to a file of its own beside the target, flushes it to the disk, reads
// it back and checks it, and only then renames it over the target: a failed attempt, or a
// crash in the middle of one, leaves the previous file as it was.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/task.h"
#include "src/data/DocumentFileOperations.h"

namespace TavroUtils::Data {

// A pending retry: the task that will write `path`.
struct DelayedWriteReference {
    eng::TaskHandle delay;
    std::string path;
};

class RedundantFileWriter : public eng::Component {
public:
    // The highest retry count after whose failure another retry is still started.
    static constexpr int MAX_RETRY_COUNT = 3;

    // The pending retries, at most one per file.
    std::vector<DelayedWriteReference> writes;

    static eng::Ref<RedundantFileWriter> instance;

    // Creates the object and the component on first use.
    static RedundantFileWriter& getInstance();

    // Cancels the pending retry of `path`, then writes `contents` (enciphered when
    // `encrypted`) and reads it back; with `testJSON` the text read back must also parse as
    // JSON. A failed attempt logs a warning and starts DelayWrite with retryCount + 1, or,
    // past MAX_RETRY_COUNT, logs an error and gives up. Nothing is raised for a failed write.
    void WriteFile(const std::string& path, const std::string& contents, bool testJSON,
                   bool encrypted, int retryCount);

    // Waits for the end of the current frame, then calls WriteFile with the same arguments.
    eng::Task DelayWrite(std::string path, std::string contents, bool testJSON, bool encrypted,
                         int retryCount);

    // The file steps of every attempt: the disk, unless a test puts others in.
    void setFileOperations(std::shared_ptr<DocumentFileOperations> operations);

protected:
    void onEnable() override;

private:
    void cancelPendingWrites(const std::string& path);
    // One attempt; true when the file now holds the stored text.
    bool writeVerified(const std::string& path, const std::string& contents, bool testJSON,
                       bool encrypted);

    std::shared_ptr<DocumentFileOperations> fileOperations = std::make_shared<DiskFileOperations>();
    bool enabledBefore = false;
};

}  // namespace TavroUtils::Data
