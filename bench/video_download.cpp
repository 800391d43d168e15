// The lesson-video downloader on loopback, against the local content server:
//
// BM_DownloadTwentyFiles: 20 files of 5 MB through the whole downloader (list, checks,
// downloads into part files, renames, the second check), against the curl tool fetching the
// same 20 files one after another into files in one run (untimed, alongside). Reports both
// wall times, the time the downloader's requests were in flight, and `ratio`, the
// downloader's throughput over curl's (goal at least 0.9), and `ratio_in_flight`, the same
// for the in-flight time alone. Frames are stepped back to back, each 0.1 s of game time
// (arg 0), or paced at 60 a second as the book runs (arg 1): then every file also waits the
// loader's prescribed half second after it has arrived, 10 s in all.
//
// BM_DownloadPeakMemory: one 200 MB file; `peak_growth_MB` is how far the process's peak
// resident memory rose while it was downloaded (goal under 16 MB). `in_memory_growth_MB` is
// the same for the file received into memory by a plain web request, for comparison.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/net/web_request.h"
#include "engine/platform/paths.h"
#include "src/data/GenericDownloadList.h"
#include "src/data/SettingsFactory.h"
#include "src/data/VideoDownloader.h"
#include "src/interface/ProductConfig.h"
#include "src/interface/data/SaveDataManager.h"
#include "tools/content-server/content_server_process.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using TavroUtils::Interface::Android::GenericDownloadList;
using TavroUtils::Interface::Android::VideoDownloader;

fs::path makeFolder(const std::string& what) {
    std::string pattern =
        (fs::temp_directory_path() / ("tavro-bench-" + what + "-XXXXXX")).string();
    return mkdtemp(pattern.data());
}

// Served files of `size` random bytes each and their list.
fs::path serve(int count, std::size_t size) {
    const fs::path dir = makeFolder("served");
    std::mt19937_64 gen(42);
    std::string list = "{";
    std::vector<std::uint64_t> block(size / 8 + 1);
    for (int i = 0; i < count; ++i) {
        for (auto& w : block) w = gen();
        const std::string name = "lesson" + std::to_string(i) + ".mp4";
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(size));
        list += (i ? "," : "") + std::string("\"file") + std::to_string(i) + "\":{\"name\":\"" +
                name + "\",\"size\":" + std::to_string(size) + "}";
    }
    std::ofstream(dir / "list.json") << list << "}";
    return dir;
}

struct Run {
    double wallSeconds = 0;
    double transferSeconds = 0;
    bool verified = false;
};

// One run of the downloader from an empty data folder until "Interface" is active.
Run download(const content_server::ContentServerProcess& server, const fs::path& content,
             bool paced) {
    const fs::path data = makeFolder("data");
    Run run;
    {
        eng::Engine engine{eng::EngineOptions{content, 1}};
        eng::platform::setPersistentDataPath(data);
        auto& settings = TavroUtils::Interface::Data::SaveDataManager::getInstance();
        settings.setOfflineVideoStorage(true);
        TavroUtils::Data::SettingsFactory::setSettingsReference(settings);
        engine.createObject("CONFIG_DEBUG")
            .addComponent<TavroUtils::Interface::ProductConfig>()
            .DOWNLOAD_URL_BASE = server.url();
        eng::Object& scene = engine.createObject("Downloader");
        auto& list = scene.addComponent<GenericDownloadList>();
        auto& downloader = scene.addComponent<VideoDownloader>();
        downloader.list = &list;
        eng::Ref<VideoDownloader> watched(&downloader);

        const auto start = Clock::now();
        auto last = start, nextFrame = start;
        while (engine.activeSceneName() != "Interface") {
            engine.step(paced ? 1.0f / 60 : 0.1f);
            // In flight since the last look (to a frame's precision when paced).
            const bool inFlight = watched && watched->loader && watched->loader->loader &&
                                  !watched->loader->loader->isDone();
            const auto now = Clock::now();
            if (inFlight) run.transferSeconds += std::chrono::duration<double>(now - last).count();
            last = now;
            if (paced) std::this_thread::sleep_until(nextFrame += std::chrono::microseconds(16667));
        }
        run.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        run.verified = VideoDownloader::VideoState == VideoDownloader::State::FILES_VERIFIED;
    }
    fs::remove_all(data);
    return run;
}

// The curl tool fetching every file one after another, in one run, into `into`.
double curlAll(const content_server::ContentServerProcess& server, int count,
               const fs::path& into) {
    std::vector<std::string> args{"curl", "-s", "--fail"};
    for (int i = 0; i < count; ++i) {
        const std::string name = "lesson" + std::to_string(i) + ".mp4";
        args.insert(args.end(), {"-o", (into / name).string(), server.url(name)});
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, "curl", nullptr, nullptr, argv.data(), environ) != 0) return 0;
    int status = 0;
    waitpid(pid, &status, 0);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

fs::path contentWithMenu() {
    const fs::path content = makeFolder("content");
    fs::create_directories(content / "scenes");
    std::ofstream(content / "scenes" / "Interface.json") << R"({ "objects": [] })";
    return content;
}

void BM_DownloadTwentyFiles(benchmark::State& state) {
    eng::log::setPrintToStdout(false);
    constexpr int COUNT = 20;
    constexpr std::size_t SIZE = 5 * 1024 * 1024;
    const fs::path served = serve(COUNT, SIZE);
    const fs::path content = contentWithMenu();
    content_server::ContentServerProcess server(served);
    double ours = 0, transfer = 0, curl = 0;
    for (auto _ : state) {
        const Run run = download(server, content, state.range(0) != 0);
        if (!run.verified) state.SkipWithError("the downloader did not verify the files");
        state.SetIterationTime(run.wallSeconds);
        ours += run.wallSeconds;
        transfer += run.transferSeconds;
        const fs::path into = makeFolder("curl");
        curl += curlAll(server, COUNT, into);
        fs::remove_all(into);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["downloader_s"] = ours / n;
    state.counters["in_flight_s"] = transfer / n;
    state.counters["curl_s"] = curl / n;
    state.counters["ratio"] = curl / ours;
    state.counters["ratio_in_flight"] = curl / transfer;
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(COUNT * SIZE));
    fs::remove_all(served);
    fs::remove_all(content);
}
BENCHMARK(BM_DownloadTwentyFiles)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Resident memory figures of this process, in kB, from /proc/self/status.
long statusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
    return 0;
}

void BM_DownloadPeakMemory(benchmark::State& state) {
    eng::log::setPrintToStdout(false);
    const fs::path served = serve(1, 200 * 1024 * 1024);
    const fs::path content = contentWithMenu();
    content_server::ContentServerProcess server(served);
    for (auto _ : state) {
        std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
        const long before = statusKb("VmHWM:");
        const Run run = download(server, content, false);
        if (!run.verified) state.SkipWithError("the downloader did not verify the file");
        state.counters["peak_growth_MB"] = static_cast<double>(statusKb("VmHWM:") - before) / 1024;
        state.SetIterationTime(run.wallSeconds);
        // The same file received into memory, as a check that the figure above measures.
        std::ofstream("/proc/self/clear_refs") << "5";
        const long held = statusKb("VmHWM:");
        {
            eng::WebRequest whole(server.url("lesson0.mp4"));
            whole.send();
            while (!whole.isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        state.counters["in_memory_growth_MB"] =
            static_cast<double>(statusKb("VmHWM:") - held) / 1024;
    }
    fs::remove_all(served);
    fs::remove_all(content);
}
BENCHMARK(BM_DownloadPeakMemory)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
