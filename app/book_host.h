#pragma once
// The book's engine as `tavro` makes it, for the executable and for whole-book tests: the
// content and its product settings, the data folder, a window or a headless screen of the
// product's size, and the systems of every run (event pump, input, pointer on colliders,
// renderer, UI, audio on the sound card or, headless, on the virtual device).

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/project_settings.h"
#include "engine/platform/window.h"
#include "engine/render/renderer_choice.h"

namespace eng {
class EventPump;
class RenderSystem;
}  // namespace eng

namespace tavro {

struct BookOptions {
    bool headless = false;
    // Empty: the bundled content, and the default data folder.
    std::string contentDir;
    std::string dataDir;
    std::optional<std::uint64_t> seed;
    // Headless, also read SDL's own event queue (a window's pump always does): for tests
    // that put real touch and mouse events there.
    bool sdlEvents = false;
    // Headless, draw only the frames saved as screenshots (a run of `tavro --headless`);
    // tests that read the screen draw every frame.
    bool drawOnlyScreenshots = false;
    // The window's renderer (`tavro --renderer`); unset, the settings document's "RENDERER"
    // ("auto", "accelerated", "software") or else the automatic choice.
    std::optional<eng::RendererChoice> renderer = std::nullopt;
};

class BookHost {
public:
    // Throws std::runtime_error with the line to log when the product settings cannot be
    // read or the window cannot open.
    explicit BookHost(const BookOptions& options);

    eng::Engine& engine() { return engine_; }
    const eng::ProjectSettings& project() const { return project_; }
    eng::EventPump& pump() { return *pump_; }
    eng::RenderSystem& render() { return *render_; }

    // Loads `scene`, or the product's first scene when it is empty; false when the engine
    // could not (it has logged why). A scene of the book (its screens, and the games that
    // the playlists play) starts from the first scene's start-up, as the book reaches it
    // (src/interface/StandaloneScene.h); any other scene opens on its own.
    bool openScene(const std::string& scene = "");

private:
    // Before the engine, so that it closes after the engine's renderer.
    std::optional<eng::Window> window_;
    eng::Engine engine_;
    eng::ProjectSettings project_;
    eng::EventPump* pump_ = nullptr;
    eng::RenderSystem* render_ = nullptr;
};

}  // namespace tavro
