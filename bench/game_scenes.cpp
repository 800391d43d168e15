// Every game scene of the book (content/scenes/cap*game*.json, found when the program
// starts) run headless on the bundled content as `tavro --headless --scene NAME` makes it,
// with seeded random taps on the scene's listening colliders, its UI controls and screen
// points, injected through the event pump as the monkey does. Per frame of 1/60 s: the
// engine's work beyond drawing (`engine_ms`: Engine::step without the render system's
// frame), the drawing (`draw_ms`) and the allocations made inside Engine::step
// (`allocs_per_frame`, and the share of frames that made any: `allocating_frames`), after
// a warm-up. Frames in which the game made objects or components (a copy, an effect, a new
// level, a new sound source) allocate for what they made; `plain_allocs_per_frame` counts
// the allocations of the other frames, what the frame loop itself costs while a game is
// played, and `making_frames` their share.
//
// The close button is never tapped. When a game ends (won or lost) and the book moves on,
// the frame that ended it is dropped and the game is opened again in a fresh book and
// warmed up as at first, untimed (`restarts`): what is measured is the game being played,
// not its first seconds again.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/book_host.h"
#include "bench/alloc_count.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/pointer_listener.h"
#include "engine/platform/event_pump.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "src/events/IMouseEventSystem.h"
#include "src/interface/GameCloseButton.h"
#include "src/interface/MainGameScript.h"
#include "src/interface/Navigation/Navigator.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using TavroUtils::Interface::GameCloseButton;

const fs::path CONTENT = fs::path(TAVRO_SOURCE_DIR) / "content";
constexpr float FRAME = 1.0f / 60;
constexpr int WARM_UP_FRAMES = 300;
constexpr int MEASURED_FRAMES = 300;
// At most this many frames for a game to come in behind the loading screen.
constexpr int OPENING_FRAMES = 600;

bool isCloseButton(const eng::Object& object) {
    return object.getComponentInParent<GameCloseButton>() != nullptr;
}

bool listens(const eng::Object& object) {
    for (eng::Component* c : object.components())
        if (dynamic_cast<TavroUtils::Events::IMouseEventSystem*>(c) ||
            dynamic_cast<eng::PointerListener2D*>(c))
            return true;
    return false;
}

// Taps as a child might: pressed in one frame, released in the next, a tenth of a second
// to most of one apart; on a listening collider, a UI control or anywhere on the screen.
class Tapper {
public:
    explicit Tapper(std::uint64_t seed) : random_(seed) {}

    // Before each frame; returns true when it tapped.
    bool beforeFrame(eng::Engine& engine, eng::EventPump& pump) {
        if (releaseAt_) {
            pump.inject(eng::InputEvent::pointerUp(*releaseAt_));
            releaseAt_.reset();
        }
        if (--framesToTap_ > 0) return false;
        framesToTap_ = std::uniform_int_distribution<int>(6, 48)(random_);
        const eng::Vec2 at = pickPoint(engine);
        pump.inject(eng::InputEvent::pointerMove(at));
        pump.inject(eng::InputEvent::pointerDown(at));
        releaseAt_ = at;
        return true;
    }

private:
    float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random_); }

    eng::Vec2 pickPoint(eng::Engine& engine) {
        const eng::Camera* camera = eng::Camera::main();
        const float roll = uniform(0, 1);
        if (camera && roll < 0.7f) {
            points_.clear();
            for (const eng::Collider2D* c : engine.findObjectsOfType<eng::Collider2D>())
                if (c->enabled() && listens(c->object()) && !isCloseButton(c->object()))
                    if (auto bounds = c->bounds())
                        points_.push_back(
                            camera->worldToScreenPoint(eng::Vec3(bounds->center())).xy());
            if (!points_.empty()) return pick();
        } else if (roll < 0.9f) {
            points_.clear();
            for (const eng::ui::Selectable* s : engine.findObjectsOfType<eng::ui::Selectable>())
                if (const auto* rect = s->object().getComponent<eng::ui::RectTransform>())
                    if (!isCloseButton(s->object())) points_.push_back(rect->screenRect().center());
            if (!points_.empty()) return pick();
        }
        return screenPoint(engine, camera);
    }

    eng::Vec2 pick() {
        return points_[std::uniform_int_distribution<std::size_t>(0, points_.size() - 1)(random_)];
    }

    // A point off the close button.
    eng::Vec2 screenPoint(eng::Engine& engine, const eng::Camera* camera) {
        const eng::platform::ScreenSize screen = eng::platform::screenSize();
        for (;;) {
            const eng::Vec2 at{uniform(0, static_cast<float>(screen.width)),
                               uniform(0, static_cast<float>(screen.height))};
            if (!camera) return at;
            const eng::Vec2 world = camera->screenToWorldPoint(eng::Vec3(at)).xy();
            bool onClose = false;
            for (const GameCloseButton* b : engine.findObjectsOfType<GameCloseButton>())
                if (const auto* c = b->object().getComponent<eng::Collider2D>())
                    onClose = onClose || c->overlapPoint(world);
            if (!onClose) return at;
        }
    }

    std::mt19937_64 random_;
    int framesToTap_ = 1;
    std::optional<eng::Vec2> releaseAt_;
    std::vector<eng::Vec2> points_;
};

// One game scene in a book of its own, as `tavro --headless --scene NAME` opens it.
class SceneRun {
public:
    SceneRun(const std::string& scene, const fs::path& data)
        : scene_(scene), book_(freshBook(data)) {
        open();
    }

    eng::Engine& engine() { return book_.engine(); }
    eng::EventPump& pump() { return book_.pump(); }
    eng::RenderSystem& render() { return book_.render(); }

    // The game has ended (it asked for its end) or been left: the book is loading another
    // scene.
    bool left() {
        const auto& navigator = TavroUtils::Interface::Navigation::Navigator::instance;
        if (engine().activeSceneName() != scene_ || (navigator && navigator->isLoading()))
            return true;
        const auto* game = engine().findObjectOfType<TavroUtils::Interface::MainGameScript>();
        return game && game->endState();
    }
    // A game opens as its chapter would, through the first scene's start-up and the
    // loading screen: it is open once it is the active scene and the load is over.
    void open() {
        if (!book_.openScene(scene_))
            throw std::runtime_error("the scene " + scene_ + " did not open");
        for (int i = 0; i < OPENING_FRAMES && left(); ++i) engine().step(FRAME);
        if (left())
            throw std::runtime_error("the scene " + scene_ + " did not come in (" +
                                     engine().activeSceneName() + ")");
    }

private:
    // Nothing of an earlier run in this process is left.
    static tavro::BookOptions freshBook(const fs::path& data) {
        eng::resetStatics();
        return {true, "", data.string(), 1};
    }

    std::string scene_;
    tavro::BookHost book_;
};

struct Totals {
    double engineSeconds = 0, drawSeconds = 0, maxEngineSeconds = 0;
    std::uint64_t allocations = 0, plainAllocations = 0;
    int frames = 0, allocatingFrames = 0, makingFrames = 0, taps = 0, restarts = 0;
};

// Plays `scene` with taps until MEASURED_FRAMES frames of play are measured, after a
// warm-up; a game that ends is opened again and warmed up again.
Totals play(const std::string& scene, const fs::path& data, std::uint64_t seed) {
    Totals t;
    Tapper tapper(seed);
    // A game that ended is started again in a fresh book, as when the app starts again:
    // its outro and the screens after it are not what is measured.
    std::optional<SceneRun> book;
    auto reopen = [&] {
        book.reset();
        book.emplace(scene, data);
    };
    reopen();
    auto warmUp = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            if (book->left()) reopen();
            tapper.beforeFrame(book->engine(), book->pump());
            book->engine().step(FRAME);
        }
    };
    warmUp(WARM_UP_FRAMES);
    while (t.frames < MEASURED_FRAMES) {
        if (book->left()) {
            ++t.restarts;
            reopen();
            warmUp(WARM_UP_FRAMES);
            continue;
        }
        SceneRun& run = *book;
        const bool tapped = tapper.beforeFrame(run.engine(), run.pump());
        const std::uint64_t allocsBefore = bench::allocationCount();
        const std::uint64_t madeBefore = run.engine().madeCount();
        const auto before = Clock::now();
        bench::traceAllocations(true);
        run.engine().step(FRAME);
        bench::traceAllocations(false);
        const double step = std::chrono::duration<double>(Clock::now() - before).count();
        const std::uint64_t allocs = bench::allocationCount() - allocsBefore;
        const bool ended = run.left();  // the frame that ended the game is dropped
        const bool making = run.engine().madeCount() != madeBefore;
        bench::endTracedFrame(ended ? "dropped" : making ? "making" : "plain");
        if (ended) continue;
        const double draw = run.render().lastRenderSeconds();
        t.engineSeconds += step - draw;
        t.maxEngineSeconds = std::max(t.maxEngineSeconds, step - draw);
        t.drawSeconds += draw;
        t.allocations += allocs;
        t.allocatingFrames += allocs > 0 ? 1 : 0;
        if (making) {
            ++t.makingFrames;
        } else {
            t.plainAllocations += allocs;
        }
        t.taps += tapped ? 1 : 0;
        ++t.frames;
    }
    return t;
}

void BM_GameScene(benchmark::State& state, const std::string& scene) {
    eng::log::setPrintToStdout(false);
    std::string pattern = (fs::temp_directory_path() / "tavro-bench-game-XXXXXX").string();
    const fs::path data = mkdtemp(pattern.data());
    Totals all;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        Totals t;
        try {
            t = play(scene, data, seed++);
        } catch (const std::runtime_error& e) {
            state.SkipWithError(e.what());
            break;
        }
        state.SetIterationTime((t.engineSeconds + t.drawSeconds) / t.frames);
        all.engineSeconds += t.engineSeconds;
        all.drawSeconds += t.drawSeconds;
        all.maxEngineSeconds = std::max(all.maxEngineSeconds, t.maxEngineSeconds);
        all.allocations += t.allocations;
        all.allocatingFrames += t.allocatingFrames;
        all.plainAllocations += t.plainAllocations;
        all.makingFrames += t.makingFrames;
        all.frames += t.frames;
        all.taps += t.taps;
        all.restarts += t.restarts;
    }
    fs::remove_all(data);
    if (all.frames == 0) return;
    const double frames = all.frames;
    state.counters["engine_ms"] = all.engineSeconds * 1000 / frames;
    state.counters["engine_max_ms"] = all.maxEngineSeconds * 1000;
    state.counters["draw_ms"] = all.drawSeconds * 1000 / frames;
    state.counters["allocs_per_frame"] = static_cast<double>(all.allocations) / frames;
    state.counters["allocating_frames"] = all.allocatingFrames / frames;
    state.counters["making_frames"] = all.makingFrames / frames;
    state.counters["plain_allocs_per_frame"] =
        all.frames == all.makingFrames
            ? 0.0
            : static_cast<double>(all.plainAllocations) / (all.frames - all.makingFrames);
    state.counters["taps"] = all.taps;
    state.counters["restarts"] = all.restarts;
}

// The game scenes in chapter and game order: cap2game10 after cap2game9.
std::vector<std::string> gameScenes() {
    std::vector<std::pair<std::pair<int, int>, std::string>> found;
    for (const fs::directory_entry& e : fs::directory_iterator(CONTENT / "scenes")) {
        const std::string name = e.path().stem().string();
        if (e.path().extension() != ".json" || !name.starts_with("cap") ||
            name.find("game") == std::string::npos)
            continue;
        int chapter = 0, game = 0;
        std::sscanf(name.c_str(), "cap%dgame%d", &chapter, &game);
        found.push_back({{chapter, game}, name});
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> names;
    for (auto& [order, name] : found) names.push_back(name);
    return names;
}

}  // namespace

int main(int argc, char** argv) {
    for (const std::string& scene : gameScenes())
        benchmark::RegisterBenchmark(("BM_GameScene/" + scene).c_str(), BM_GameScene, scene)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
