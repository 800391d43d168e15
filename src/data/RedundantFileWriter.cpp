/*
 * Replaces a file only after its new text has been written beside it and read back correctly.
 * WriteFile makes an attempt through writeVerified; after a failure it starts DelayWrite, which
 * waits out the frame and calls WriteFile again with a higher count. The list of pending writes
 * lets a newer write to a path stop an older retry, which would otherwise overwrite it later.
 */
#include "src/data/RedundantFileWriter.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/static_reset.h"
#include "src/data/Crypto.h"
#include "src/data/DocumentText.h"

namespace TavroUtils::Data {

eng::Ref<RedundantFileWriter> RedundantFileWriter::instance;

ENG_COMPONENT(RedundantFileWriter);
ENG_STATIC_RESET([] { RedundantFileWriter::instance.reset(); });

RedundantFileWriter& RedundantFileWriter::getInstance() {
    if (!instance) {
        eng::Object& holder = eng::engine().createObject("REDUNDANT_FILE_WRITER");
        instance = &holder.addComponent<RedundantFileWriter>();
    }
    return *instance;
}

void RedundantFileWriter::onEnable() {
    if (enabledBefore) return;
    enabledBefore = true;
    // A component placed in a scene also becomes the instance once enabled, and getInstance then
    // creates no second one.
    instance = this;
    eng::keepAcrossScenes(object());
}

void RedundantFileWriter::setFileOperations(std::shared_ptr<DocumentFileOperations> operations) {
    // Must not be null: writeVerified uses the pointer without a check.
    fileOperations = std::move(operations);
}

void RedundantFileWriter::WriteFile(const std::string& path, const std::string& contents,
                                    bool testJSON, bool encrypted, int retryCount) {
    cancelPendingWrites(path);
    if (writeVerified(path, contents, testJSON, encrypted)) return;
    // Started with 0, the attempts carry the counts 0 to 4: a failure at 3 still starts a retry, a
    // failure at 4 gives up.
    if (retryCount > MAX_RETRY_COUNT) {
        eng::log::error("Write to: " + path + " failed permenantly!");
        return;
    }
    eng::log::warning("Write to: " + path +
                      " failed temporaraly, will retry next frame.(retry count: " +
                      std::to_string(retryCount) + ")");
    // The plain contents: the retry enciphers them exactly once.
    const eng::TaskHandle delay =
        startTask(DelayWrite(path, contents, testJSON, encrypted, retryCount + 1));
    writes.push_back({delay, path});
}

// Takes its strings by value, because the caller's references may be gone when the task resumes.
eng::Task RedundantFileWriter::DelayWrite(std::string path, std::string contents, bool testJSON,
                                          bool encrypted, int retryCount) {
    co_await eng::endOfFrame();
    WriteFile(path, contents, testJSON, encrypted, retryCount);
}

void RedundantFileWriter::cancelPendingWrites(const std::string& path) {
    // A retry that is running this very call ends once the call returns.
    std::erase_if(writes, [&](const DelayedWriteReference& pending) {
        if (pending.path != path) return false;
        stopTask(pending.delay);
        return true;
    });
}

bool RedundantFileWriter::writeVerified(const std::string& path, const std::string& contents,
                                        bool testJSON, bool encrypted) {
    const Crypto crypto;
    const std::string stored = encrypted ? crypto.Encrypt(contents) : contents;
    const std::filesystem::path temporary = path + ".tmp";
    try {
        fileOperations->writeDurably(temporary, stored);
        const std::string readBack = fileOperations->readAll(temporary);
        // The JSON check runs on the deciphered text, so it also shows that the stored form can be
        // deciphered.
        if (readBack == stored &&
            (!testJSON || Json::accept(encrypted ? crypto.Decrypt(readBack) : readBack))) {
            fileOperations->replace(temporary, path);
            return true;
        }
    } catch (const std::exception&) {
        // Any failed step fails the attempt; before the rename the target is untouched.
    }
    // Reached after a mismatch as well as an exception; success has already renamed the temporary
    // file away.
    fileOperations->discard(temporary);
    return false;
}

}  // namespace TavroUtils::Data
