/*
 * Takes START requests from the navigation event system, turns the target type into a scene name
 * and passes it to LoadLevel. With a usable template, _sceneToLoad acts as the lock: it is set as
 * the fade-in starts and cleared when the fade-out has ended, and LoadLevel refuses calls in
 * between. HandleFadeDone moves the sequence on, first to the asynchronous load and then to the
 * COMPLETE event. Without a loading screen the scene is loaded directly and the lock is not set.
 */
#include "src/interface/Navigation/Navigator.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/platform/cursor.h"

namespace TavroUtils::Interface::Navigation {

using Events::NavigationEventParams;
using Events::NavigationEventSystem;
using TargetType = NavigationEventParams::NavigationTargetType;

std::unique_ptr<Navigator> Navigator::instance;

ENG_STATIC_RESET([] { Navigator::instance.reset(); });

Navigator::Navigator() = default;

Navigator& Navigator::getInstance() {
    if (!instance) {
        instance.reset(new Navigator());
        eng::log::info("Created Navigator instance!");
    }
    NavigationEventSystem& current = NavigationEventSystem::getInstance();
    // The event system can be replaced while the navigator lives on. An expired weak pointer locks
    // to null and so differs from the current system too, which leads to a new registration;
    // comparing first avoids adding the handler twice to the same system.
    if (instance->navigationEventSystem.lock().get() != &current) {
        instance->navigationEventSystem = NavigationEventSystem::instance;
        current.NavigationStartEvent.add(instance.get(), &Navigator::HandleNavigationEvent);
    }
    return *instance;
}

void Navigator::storeTemplate(eng::Template loadingScreen,
                              std::function<ILoadingScreen*(eng::Object&)> find) {
    eng::log::info("Loading screen template set: " +
                   (loadingScreen ? loadingScreen.root()->name() : std::string("none")));
    // The finder belongs to this template, since LoadLevel runs it on a copy of the template to
    // get the screen. Replace both together.
    _loadingScreenTemplate = std::move(loadingScreen);
    componentType = std::move(find);
}

void Navigator::HandleNavigationEvent(std::shared_ptr<NavigationEventParams> param) {
    if (param->type != NavigationEventParams::EventType::START) return;
    currentNavParam = param;
    switch (param->targetType) {
        case TargetType::CAPITOL:
            LoadLevel("Interface_Capitol");
            break;
        case TargetType::GAME:
            LoadLevel(param->navigationTarget);
            break;
        case TargetType::GAME_DIFICULTY:
            LoadLevel("DifficultySelector");
            break;
        case TargetType::MOVIE:
            LoadLevel("VideoPlayer");
            break;
        case TargetType::MAIN:
            break;
    }
}

void Navigator::loadWithoutScreen(const std::string& levelName, const std::string& why) {
    if (currentNavParam) currentNavParam->type = NavigationEventParams::EventType::COMPLETE;
    eng::engine().loadScene(levelName);
    eng::log::warning(why + ", loading " + levelName + " without a loading screen");
}

bool Navigator::LoadLevel(const std::string& levelName) {
    eng::platform::resetCursor();
    if (!_sceneToLoad.empty()) {
        eng::log::warning("Could not load level " + levelName + ", because level: " + _sceneToLoad +
                          " is already loading.");
        return false;
    }
    eng::log::info("Loading:" + levelName);
    if (!_loadingScreenTemplate) {
        loadWithoutScreen(levelName, "The loading screen template is missing");
        return true;
    }
    eng::Object& copy = eng::engine().instantiate(*_loadingScreenTemplate.root(), nullptr);
    // The screen lives across the scene change it covers, until its fade-out ends.
    eng::keepAcrossScenes(copy);
    loadingScreen = componentType(copy);
    if (!loadingScreen) {
        // The copy was already marked to outlive scene changes, so it has to be destroyed here or
        // it would stay on.
        eng::destroy(copy);
        loadWithoutScreen(levelName, "The loading screen template has no loading screen");
        return true;
    }
    // Set only once a screen exists, because HandleFadeDone is what clears it; the fallback paths
    // above must leave it empty or later loads would be refused.
    _sceneToLoad = levelName;
    loadingScreen->FadeDone.add(this, &Navigator::HandleFadeDone);
    loadingScreen->startFadeIn();
    return true;
}

void Navigator::HandleFadeDone(ILoadingScreen& screen, int state) {
    // State 1 starts the load and hands it to the fade-out; any other state is taken as the end of
    // the sequence.
    if (state == 1) {
        screen.startFadeOut(eng::engine().loadSceneAsync(_sceneToLoad));
        return;
    }
    screen.FadeDone.remove(this, &Navigator::HandleFadeDone);
    if (currentNavParam) {
        currentNavParam->type = NavigationEventParams::EventType::COMPLETE;
    } else {
        // LoadLevel can be called directly, with no request handled before, and the event below
        // still needs a parameter.
        currentNavParam = std::make_shared<NavigationEventParams>(
            NavigationEventParams::EventType::COMPLETE, TargetType::MAIN, "");
    }
    // The lock is released before the event goes out, so a listener can ask for the next load from
    // its handler.
    _sceneToLoad.clear();
    loadingScreen = nullptr;
    NavigationEventSystem::getInstance().dispatchNavivigationCompleteEvent(currentNavParam);
}

}  // namespace TavroUtils::Interface::Navigation
