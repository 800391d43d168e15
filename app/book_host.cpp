#include "app/book_host.h"

#include <fstream>
#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/pointer_router.h"
#include "engine/platform/event_pump.h"
#include "engine/platform/paths.h"
#include "engine/platform/system_actions.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"
#include "src/interface/StandaloneScene.h"

namespace tavro {
namespace {

eng::EngineOptions engineOptions(const BookOptions& options) {
    eng::EngineOptions o;
    if (!options.contentDir.empty()) o.contentRoot = options.contentDir;
    o.randomSeed = options.seed;
    return o;
}

// The renderer asked for on the command line, else in the settings document, else the
// automatic choice.
eng::RendererChoice rendererFor(const BookOptions& options) {
    if (options.renderer) return *options.renderer;
    // Read only: the book's own settings code keeps the document (and mends a damaged one).
    std::ifstream in(eng::platform::persistentDataPath() / "settings.sav");
    const nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
    if (!settings.is_object() || !settings.contains("RENDERER")) return eng::RendererChoice::Auto;
    const std::string name = settings["RENDERER"].is_string()
                                 ? settings["RENDERER"].get<std::string>()
                                 : settings["RENDERER"].dump();
    if (const auto choice = eng::rendererChoiceNamed(name)) return *choice;
    eng::log::warning("The setting RENDERER names no renderer (\"" + name +
                      "\"); choosing one automatically");
    return eng::RendererChoice::Auto;
}

}  // namespace

BookHost::BookHost(const BookOptions& options) : engine_(engineOptions(options)) {
    std::string error;
    auto project = eng::loadProjectSettings(engine_.contentRoot(), error);
    if (!project) throw std::runtime_error("Cannot read the product settings: " + error);
    project_ = *project;
    eng::platform::setContentRoot(engine_.contentRoot());
    eng::platform::setProductFolder(project_.dataFolder);
    // A run with a window may open addresses and folders and quit; a headless one says so.
    eng::platform::setSystemActionsEnabled(!options.headless);
    if (!options.dataDir.empty()) eng::platform::setPersistentDataPath(options.dataDir);
    // Made now: without a home and without --data-dir the run stops here, saying why.
    eng::platform::persistentDataPath();

    std::unique_ptr<eng::RenderTarget> target;
    try {
        if (options.headless) {
            target = std::make_unique<eng::HeadlessTarget>(
                project_.windowWidth, project_.windowHeight, !options.drawOnlyScreenshots);
        } else {
            window_.emplace(eng::WindowOptions{project_.productName, project_.windowWidth,
                                               project_.windowHeight});
            target = std::make_unique<eng::WindowTarget>(*window_, rendererFor(options));
        }
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string(e.what()) +
                                 (options.headless ? "" : " (try --headless)"));
    }
    pump_ = &engine_.addSystem(window_             ? std::make_unique<eng::EventPump>(&*window_)
                               : options.sdlEvents ? eng::EventPump::readingSdlQueue()
                                                   : std::make_unique<eng::EventPump>());
    eng::Input::of(engine_);  // after the pump, so it reads each frame's events in that frame
    eng::PointerRouter::of(engine_);
    render_ = &engine_.addSystem(std::make_unique<eng::RenderSystem>(
        engine_, std::move(target), eng::RenderSettings{project_.sortingLayers}));
    engine_.addSystem(std::make_unique<eng::ui::UiSystem>(engine_));
    // The sound card with the window; headless runs mix on the virtual device, in game time.
    eng::AudioSystem::install(engine_, options.headless ? eng::AudioSystem::Output::Virtual
                                                        : eng::AudioSystem::Output::Device);
}

bool BookHost::openScene(const std::string& scene) {
    namespace StandaloneScene = TavroUtils::Interface::StandaloneScene;
    const std::string& first = project_.firstScene;
    if (scene.empty() || scene == first) return engine_.loadSceneNow(first);
    if (StandaloneScene::isBookScreen(engine_, scene) ||
        StandaloneScene::isPlayed(engine_, first, scene))
        return StandaloneScene::open(engine_, first, scene);
    return engine_.loadSceneNow(scene);
}

}  // namespace tavro
