// tavro: boots the engine and runs the book from its first scene.

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/project_settings.h"
#include "engine/platform/paths.h"

namespace {

constexpr const char* USAGE =
    "Usage: tavro [options]\n"
    "Runs the learning book from its first scene.\n"
    "\n"
    "  --headless          run without a window or sound device\n"
    "  --scene NAME        start in the scene NAME instead of the first scene\n"
    "  --max-seconds S     stop after S seconds of game time\n"
    "  --data-dir DIR      keep the book's documents in DIR\n"
    "  --content DIR       read the content from DIR (default: the bundled content)\n"
    "  --seed K            seed the random generator with K\n"
    "  --help              show this text\n"
    "  --version           show the version\n";

struct Options {
    bool headless = false;
    std::string scene;
    std::optional<double> maxSeconds;
    std::string dataDir;
    std::string contentDir;
    std::optional<std::uint64_t> seed;
};

[[noreturn]] void usageError(const std::string& message) {
    std::fprintf(stderr, "tavro: %s\n%s", message.c_str(), USAGE);
    std::exit(2);
}

template <class T>
T parseNumber(std::string_view flag, std::string_view text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        usageError(std::string(flag) + " needs a number, not \"" + std::string(text) + "\"");
    return value;
}

Options parseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&]() -> std::string_view {
            if (i + 1 >= argc) usageError(std::string(arg) + " needs a value");
            return argv[++i];
        };
        if (arg == "--help") {
            std::fputs(USAGE, stdout);
            std::exit(0);
        } else if (arg == "--version") {
            std::printf("tavro %s\n", TAVRO_VERSION);
            std::exit(0);
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--scene") {
            o.scene = value();
        } else if (arg == "--max-seconds") {
            o.maxSeconds = parseNumber<double>(arg, value());
            if (*o.maxSeconds < 0) usageError("--max-seconds must not be negative");
        } else if (arg == "--data-dir") {
            o.dataDir = value();
        } else if (arg == "--content") {
            o.contentDir = value();
        } else if (arg == "--seed") {
            o.seed = parseNumber<std::uint64_t>(arg, value());
        } else {
            usageError("unknown option " + std::string(arg));
        }
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parseOptions(argc, argv);

    eng::EngineOptions engineOptions;
    if (!options.contentDir.empty()) engineOptions.contentRoot = options.contentDir;
    engineOptions.randomSeed = options.seed;
    eng::Engine engine(engineOptions);

    std::string error;
    auto project = eng::loadProjectSettings(engine.contentRoot(), error);
    if (!project) {
        eng::log::error("Cannot read the product settings: " + error);
        return 1;
    }
    eng::platform::setContentRoot(engine.contentRoot());
    eng::platform::setProductFolder(project->dataFolder);
    if (!options.dataDir.empty()) eng::platform::setPersistentDataPath(options.dataDir);

    if (!options.headless) eng::log::warning("This build has no window yet; running without one");

    const std::string scene = options.scene.empty() ? project->firstScene : options.scene;
    if (!engine.loadSceneNow(scene)) return 1;

    eng::runFrameLoop(engine, {.maxSeconds = options.maxSeconds});
    return 0;
}
