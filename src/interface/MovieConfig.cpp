/*
 * Holds at most one pending player request in a static slot: Create fills the slot, Consume
 * empties it, and the static reset drops a request nobody took.
 */
#include "src/interface/MovieConfig.h"

#include "engine/core/static_reset.h"

namespace TavroUtils::Interface {

std::shared_ptr<MovieConfig> MovieConfig::lastInstance;

ENG_STATIC_RESET([] { MovieConfig::lastInstance.reset(); });

std::shared_ptr<MovieConfig> MovieConfig::Create(std::string targetMovie, std::string targetScene,
                                                 std::string prevScene, bool skipable,
                                                 bool useLoadingScreen, bool showControlUI,
                                                 bool showRestartAndContinue,
                                                 bool isNonChapterVideo, MovieType type) {
    std::shared_ptr<MovieConfig> c(new MovieConfig());
    c->targetMovie = std::move(targetMovie);
    c->targetScene = std::move(targetScene);
    c->prevScene = std::move(prevScene);
    c->skipable = skipable;
    c->useLoadingScreen = useLoadingScreen;
    c->showControlUI = showControlUI;
    c->showRestartAndContinue = showRestartAndContinue;
    c->isNonChapterVideo = isNonChapterVideo;
    c->type = type;
    // The slot and the caller share one object, so a change made through the returned pointer is
    // also seen by the code that consumes it.
    lastInstance = c;
    return c;
}

std::shared_ptr<MovieConfig> MovieConfig::Consume() {
    // Reads and clears the slot in one step, so a request cannot start the player twice.
    return std::exchange(lastInstance, nullptr);
}

}  // namespace TavroUtils::Interface
