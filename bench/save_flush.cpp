// One flush of a 13-member save document (write to a file of its own, flush to the disk,
// read back, verify, rename over the document, flush the folder), against a plain write,
// fsync and rename of the same bytes: the price of the verified, crash-safe replace.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "src/data/JSONSaveFile.h"

namespace {

using TavroUtils::Data::JSONSaveFile;

// A fresh folder under the system's temporary folder, removed at the end.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tavro-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category());
        path_ = pattern;
    }
    ~BenchFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The settings document of a child who has played a while.
void fillSettings(JSONSaveFile& document) {
    document["SFX_VOLUME"] = 0.8f;
    document["VOICE_VOLUME"] = 1.0f;
    document["BACKGROUND_VOLUME"] = 0.35f;
    document["GRAPHICS_QUALITY"] = 2;
    document["OFFLINE_STORAGE"] = true;
    document["FIRST_RUN"] = false;
    document["LANGUAGE"] = "ro";
    document["DIFFICULTY"] = 1;
    document["LAST_SCENE"] = "Interface_Capitol";
    document["INTRO_SEEN"] = true;
    document["SESSIONS"] = 128;
    document["LAST_GAME"] = "cap3game2";
    document["DOWNLOADED_VIDEOS"] = 42;
}

void BM_SaveFileFlush(benchmark::State& state) {
    eng::log::setPrintToStdout(false);
    BenchFolder folder;
    eng::Engine engine;
    eng::platform::setPersistentDataPath(folder.path());
    JSONSaveFile document("tavro", "settings", false, false);
    fillSettings(document);
    for (auto _ : state) document.flush();
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(document.path())));
}
BENCHMARK(BM_SaveFileFlush)->Unit(benchmark::kMicrosecond);

void BM_PlainWriteFsyncRename(benchmark::State& state) {
    eng::log::setPrintToStdout(false);
    BenchFolder folder;
    std::string text;
    {
        eng::Engine engine;
        eng::platform::setPersistentDataPath(folder.path());
        JSONSaveFile document("tavro", "settings", false, false);
        fillSettings(document);
        text = TavroUtils::Data::toJsonText(document.curSaveFile);
    }
    const std::string temporary = (folder.path() / "settings.sav.tmp").string();
    const std::string target = (folder.path() / "settings.sav").string();
    for (auto _ : state) {
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
            fsync(fd) != 0 || close(fd) != 0 ||
            std::rename(temporary.c_str(), target.c_str()) != 0) {
            state.SkipWithError("the plain write failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_PlainWriteFsyncRename)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
