// CPU time to play a 10 s 1280x720 clip to its end headless, as the book does: libmpv
// decodes it, renders each frame into the player's texture, and the headless screen draws
// it through a UI raw image every frame (60 a second, paced to the clock). Against ffmpeg
// decoding the same clip and converting it to RGBA (`ffmpeg -i clip -f rawvideo -pix_fmt
// rgba -y /dev/null`), run alongside, untimed. Reports both in CPU seconds and `ratio`, ours
// over ffmpeg's (goal under 1.5).

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/event_pump.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/video/video_player.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double cpuSeconds(int who) {
    rusage u{};
    getrusage(who, &u);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(u.ru_utime) + seconds(u.ru_stime);
}

bool run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Plays the clip to its end; false when it did not finish within a minute.
bool play(const fs::path& clip) {
    eng::Engine engine;
    engine.addSystem(std::make_unique<eng::EventPump>());
    engine.addSystem(std::make_unique<eng::RenderSystem>(
        engine, std::make_unique<eng::HeadlessTarget>(1280, 720)));
    engine.addSystem(std::make_unique<eng::ui::UiSystem>(engine));
    eng::Object& canvas = engine.createObject("Canvas");
    canvas.addComponent<eng::ui::RectTransform>();
    canvas.addComponent<eng::ui::Canvas>();
    eng::Object& display = engine.createObject("Display", &canvas);
    auto& rect = display.addComponent<eng::ui::RectTransform>();
    rect.setAnchorMin({0, 0});
    rect.setAnchorMax({1, 1});
    rect.setSizeDelta({0, 0});  // the whole screen, as in the VideoPlayer scene
    auto& image = display.addComponent<eng::ui::RawImage>();
    auto& video = engine.createObject("Video").addComponent<eng::VideoPlayer>();
    video.setTargetImage(&image);
    bool finished = false;
    video.onVideoEvent.add([&](eng::VideoPlayer&, eng::VideoEventType type, int) {
        finished = finished || type == eng::VideoEventType::FinishedPlaying ||
                   type == eng::VideoEventType::Error;
    });
    video.open(eng::VideoSource::PathOrAddress, clip.string());
    const auto deadline = Clock::now() + std::chrono::minutes(1);
    auto next = Clock::now();
    while (!finished && Clock::now() < deadline) {
        engine.step(1.0f / 60);
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    return finished && video.durationMs() > 0;
}

void BM_PlayClipToTheEnd(benchmark::State& state) {
    eng::log::setPrintToStdout(false);
    std::string pattern = (fs::temp_directory_path() / "tavro-bench-clip-XXXXXX").string();
    const fs::path dir = mkdtemp(pattern.data());
    const fs::path clip = dir / "clip.mp4";
    if (!run({"ffmpeg",    "-v",         "error",      "-y",
              "-f",        "lavfi",      "-i",         "testsrc2=s=1280x720:r=30",
              "-f",        "lavfi",      "-i",         "sine=f=440",
              "-t",        "10",         "-c:v",       "libx264",
              "-pix_fmt",  "yuv420p",    "-c:a",       "aac",
              "-movflags", "+faststart", clip.string()})) {
        state.SkipWithError("ffmpeg could not make the clip");
        return;
    }
    double ours = 0, ffmpeg = 0;
    for (auto _ : state) {
        const double before = cpuSeconds(RUSAGE_SELF);
        if (!play(clip)) state.SkipWithError("the clip did not play to its end");
        const double used = cpuSeconds(RUSAGE_SELF) - before;
        state.SetIterationTime(used);
        ours += used;
        const double childrenBefore = cpuSeconds(RUSAGE_CHILDREN);
        run({"ffmpeg", "-v", "error", "-i", clip.string(), "-f", "rawvideo", "-pix_fmt", "rgba",
             "-y", "/dev/null"});
        ffmpeg += cpuSeconds(RUSAGE_CHILDREN) - childrenBefore;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["player_cpu_s"] = ours / n;
    state.counters["ffmpeg_cpu_s"] = ffmpeg / n;
    state.counters["ratio"] = ours / ffmpeg;
    fs::remove_all(dir);
}
BENCHMARK(BM_PlayClipToTheEnd)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
