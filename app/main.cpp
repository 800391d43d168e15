// tavro: boots the engine and runs the book from its first scene.

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/book_host.h"
#include "app/content_location.h"
#include "engine/core/engine.h"
#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/core/registry.h"
#include "engine/input/monkey.h"
#include "engine/input/script_driver.h"
#include "engine/platform/event_pump.h"
#include "engine/render/render_system.h"

namespace {

// Printed to stdout for --help and to stderr after a mistake. parseOptions does not read it, so a
// new option has to be added in both places.
constexpr const char* USAGE =
    "Usage: tavro [options]\n"
    "Runs the learning book from its first scene.\n"
    "\n"
    "  --headless          run without a window or sound device\n"
    "  --scene NAME        start in the scene NAME as the book reaches it: after the start-up\n"
    "                      (without the logo and the download), behind the loading screen,\n"
    "                      in the chapter of the stored progress; a game from its playlist\n"
    "                      entry, so that it ends into its outro. A scene the book never\n"
    "                      opens starts on its own\n"
    "  --max-seconds S     stop after S seconds of game time\n"
    "  --data-dir DIR      keep the book's documents in DIR\n"
    "  --content DIR       read the content from DIR (default: the bundled content)\n"
    "  --seed K            seed the random generator with K\n"
    "  --screenshot T:FILE save the screen as FILE (PNG) at game time T; repeatable\n"
    "  --script FILE       play the input steps of FILE, a JSON list such as\n"
    "                      [{\"waitGone\": \"LoadingScreen\"}, {\"tap\": \"autoplay\"}]\n"
    "  --monkey N          make N random taps and key presses (with --seed K to replay them)\n"
    "  --renderer R        draw the window with R: auto (the default: accelerated, unless the\n"
    "                      graphics driver draws on the processor), accelerated or software;\n"
    "                      the setting RENDERER in settings.sav chooses the same way\n"
    "  --help              show this text\n"
    "  --version           show the version\n";

struct Screenshot {
    double atTime = 0;
    std::string file;
};

// The optionals keep "not given" apart from a real value such as 0.
struct Options {
    bool headless = false;
    std::string scene;
    std::optional<double> maxSeconds;
    std::string dataDir;
    std::string contentDir;
    std::optional<std::uint64_t> seed;
    std::vector<Screenshot> screenshots;
    std::string script;
    std::optional<int> monkey;
    std::optional<eng::RendererChoice> renderer;
};

// Exits with 2, which sets a mistyped command line apart from the 1 that main returns for a failed
// start or script. Being noreturn, it lets callers carry on as if their check had passed.
[[noreturn]] void usageError(const std::string& message) {
    std::fprintf(stderr, "tavro: %s\n%s", message.c_str(), USAGE);
    std::exit(2);
}

template <class T>
T parseNumber(std::string_view flag, std::string_view text) {
    T value{};
    auto [end, ec] = eng::fromChars(text.data(), text.data() + text.size(), value);
    // The number has to fill the whole text: for "12x" the parse can succeed on 12, but it ends
    // before the x, so the text is refused.
    if (ec != std::errc() || end != text.data() + text.size())
        usageError(std::string(flag) + " needs a number, not \"" + std::string(text) + "\"");
    return value;
}

// Reads from left to right. A repeated option overwrites its earlier value, so "--seed 1 --seed 2"
// gives 2; only --screenshot collects its values.
Options parseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Takes the next argument and moves the loop's own i past it: for "--seed 7" at i = 1 it
        // returns argv[2], and the loop goes on at 3. The text is taken as it is, even if it looks
        // like an option. arg still names the flag afterwards, for the messages.
        auto value = [&]() -> std::string_view {
            if (i + 1 >= argc) usageError(std::string(arg) + " needs a value");
            return argv[++i];
        };
        // Acts as soon as it is met: a mistake before it is still reported, while whatever follows
        // is not read.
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
        } else if (arg == "--screenshot") {
            const std::string_view argument = value();
            // Splits at the first colon, so the file name may hold more of them: "2.5:out/a:b.png"
            // is time 2.5 and file "out/a:b.png".
            const auto colon = argument.find(':');
            if (colon == std::string_view::npos || colon + 1 == argument.size())
                usageError("--screenshot needs T:FILE.png, not \"" + std::string(argument) + "\"");
            const double at = parseNumber<double>(arg, argument.substr(0, colon));
            if (at < 0) usageError("--screenshot time must not be negative");
            o.screenshots.push_back({at, std::string(argument.substr(colon + 1))});
        } else if (arg == "--script") {
            o.script = value();
        } else if (arg == "--monkey") {
            o.monkey = parseNumber<int>(arg, value());
            if (*o.monkey < 0) usageError("--monkey needs a count of actions");
        } else if (arg == "--renderer") {
            const std::string_view name = value();
            o.renderer = eng::rendererChoiceNamed(name);
            // An unknown name must stop here: left unset, it would look like no --renderer at all
            // and fall back to the settings document.
            if (!o.renderer)
                usageError("--renderer needs auto, accelerated or software, not \"" +
                           std::string(name) + "\"");
        } else {
            usageError("unknown option " + std::string(arg));
        }
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    // Two types under one name are found while the statics initialise, and told here.
    if (!eng::reportClashes()) return 1;
    // Parsed before anything is built, since a usage error or --help leaves through std::exit,
    // which does not destroy main's locals.
    const Options options = parseOptions(argc, argv);

    // Optional so that the host can be built inside the try and still outlive it; the references
    // and pointers taken below all depend on it until main returns.
    std::optional<tavro::BookHost> book;
    try {
        // bundledContent runs only without --content, so its exception for a missing installation
        // cannot stop a run that names its own folder.
        const std::string content = options.contentDir.empty()
                                        ? tavro::bundledContent(tavro::executableDir()).string()
                                        : options.contentDir;
        eng::log::info("Reading the content from " + content);
        tavro::BookOptions bookOptions;
        bookOptions.headless = options.headless;
        bookOptions.contentDir = content;
        bookOptions.dataDir = options.dataDir;
        bookOptions.seed = options.seed;
        // Can be set for both kinds of run, as BookHost reads it only when headless.
        bookOptions.drawOnlyScreenshots = true;
        bookOptions.renderer = options.renderer;
        book.emplace(bookOptions);
    } catch (const std::exception& e) {
        eng::log::error(e.what());
        return 1;
    }
    eng::Engine& engine = book->engine();
    eng::RenderSystem& render = book->render();
    for (const Screenshot& shot : options.screenshots)
        render.requestScreenshot(shot.atTime, shot.file);

    eng::EventPump& pump = book->pump();
    eng::ScriptDriver* script = nullptr;
    if (!options.script.empty()) {
        try {
            // The engine owns the driver and this pointer only observes it; it stays null without
            // --script, so later uses test it first. A script that cannot be read throws here and
            // ends the run before any scene opens.
            script = &engine.addSystem(std::make_unique<eng::ScriptDriver>(
                pump, eng::ScriptDriver::readScript(options.script)));
            // A script step gives only a file name, so the shot is requested for the game time at
            // which the step runs. The captured references point into book, which outlives the
            // loop.
            script->setScreenshotHandler([&](const std::string& file) {
                render.requestScreenshot(engine.time().time, file);
            });
        } catch (const std::exception& e) {
            eng::log::error(e.what());
            return 1;
        }
    }
    eng::Monkey* monkey = nullptr;
    if (options.monkey) {
        // Without --seed the monkey still gets the fixed seed 1, while the engine's own seed stays
        // unset.
        monkey = &engine.addSystem(
            std::make_unique<eng::Monkey>(pump, *options.monkey, options.seed.value_or(1)));
        // A random tap or key may ask the book to quit, which would end the run before its count
        // is reached.
        engine.setQuitIgnored(true);
    }

    if (!book->openScene(options.scene)) return 1;

    eng::FrameLoopOptions loop;
    loop.maxSeconds = options.maxSeconds;
    loop.headless = options.headless;
    // Both conditions are callbacks because their answers change while the loop runs.
    loop.idle = [&] { return !render.target().seen(); };
    // Only a script's failure stops the loop here, not its success; a monkey stops it once its
    // count is made.
    loop.stopWhen = [&] { return (script && script->failed()) || (monkey && monkey->finished()); };
    eng::runFrameLoop(engine, loop);
    // Checked before the monkey's report, so with both drivers a failed script decides the exit
    // code.
    if (script && script->failed()) return 1;
    if (monkey && monkey->finished()) {
        eng::log::info("Monkey run finished: " + std::to_string(monkey->actionsMade()) +
                       " actions");
    } else if (monkey) {
        // Running out of time is not a failure: with 500 actions asked and 320 made, this logs
        // "320 of 500" and the exit code is still 0.
        eng::log::info("Monkey run stopped: the time ran out after " +
                       std::to_string(monkey->actionsMade()) + " of " +
                       std::to_string(monkey->actionsAsked()) + " actions");
    }
    return 0;
}
