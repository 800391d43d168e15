#pragma once
// What the save-document tests share: a fresh data folder and engine per test, a restart
// of the app, and file operations that fail chosen attempts.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#include "engine/core/engine.h"
#include "engine/platform/paths.h"
#include "src/data/DocumentFileOperations.h"

namespace SaveTesting {

// A new empty folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tavro-save-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category());
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// An engine whose persistent-data folder is a fresh folder.
class SaveTest : public ::testing::Test {
protected:
    SaveTest() { startApp(); }

    // Ends the app and starts it again on the same folder: every singleton is made anew.
    void restart() {
        engine.reset();
        startApp();
    }

    std::filesystem::path document(const std::string& name) const { return data.path() / name; }

    TempFolder data;
    // Content with one empty scene, "Next", to change scenes to.
    TempFolder content;
    std::optional<eng::Engine> engine;

private:
    void startApp() {
        std::filesystem::create_directories(content.path() / "scenes");
        writeText(content.path() / "scenes" / "Next.json", R"({"objects": []})");
        engine.emplace(eng::EngineOptions{.contentRoot = content.path(), .randomSeed = {}});
        eng::platform::setPersistentDataPath(data.path());
    }
};

// The disk, except that the attempts numbered from `firstFailure` to `lastFailure` (counted
// from 0 by their write step) fail at `step`.
class FailingFileOperations : public TavroUtils::Data::DiskFileOperations {
public:
    enum class Step { Write, ReadBackDiffers, Replace };

    FailingFileOperations(int firstFailure, int lastFailure, Step step = Step::Write)
        : firstFailure(firstFailure), lastFailure(lastFailure), step(step) {}

    int attempts = 0;

    void writeDurably(const std::filesystem::path& path, std::string_view bytes) override {
        failing = attempts >= firstFailure && attempts <= lastFailure;
        ++attempts;
        if (failing && step == Step::Write) {
            // What a full disk leaves: part of the text, then the error.
            DiskFileOperations::writeDurably(path, bytes.substr(0, bytes.size() / 2));
            throw std::system_error(ENOSPC, std::generic_category(), "injected");
        }
        DiskFileOperations::writeDurably(path, bytes);
    }
    std::string readAll(const std::filesystem::path& path) override {
        std::string text = DiskFileOperations::readAll(path);
        if (failing && step == Step::ReadBackDiffers) text.back() ^= 1;
        return text;
    }
    void replace(const std::filesystem::path& from, const std::filesystem::path& to) override {
        if (failing && step == Step::Replace)
            throw std::system_error(EIO, std::generic_category(), "injected");
        DiskFileOperations::replace(from, to);
    }

private:
    int firstFailure;
    int lastFailure;
    Step step;
    bool failing = false;
};

}  // namespace SaveTesting
