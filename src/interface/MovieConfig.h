#pragma once
// The one-shot request to the video player: made with Create before the player scene is
// loaded, taken with Consume when the player starts.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace TavroUtils::Interface {

class MovieConfig {
public:
    enum class MovieType { NORMAL = 0, STREAMING_ASSETS = 1 };

    std::string targetMovie;
    std::string targetScene;
    std::string prevScene;
    bool showRestartAndContinue = false;
    bool useLoadingScreen = false;
    bool isNonChapterVideo = false;
    bool showControlUI = false;
    bool skipable = false;
    MovieType type = MovieType::NORMAL;

    // The configuration waiting to be consumed, or none.
    static std::shared_ptr<MovieConfig> lastInstance;

    // Replaces a configuration that was not consumed.
    static std::shared_ptr<MovieConfig> Create(std::string targetMovie, std::string targetScene,
                                               std::string prevScene, bool skipable,
                                               bool useLoadingScreen, bool showControlUI,
                                               bool showRestartAndContinue, bool isNonChapterVideo,
                                               MovieType type);
    // The waiting configuration, taken: a second call returns none.
    static std::shared_ptr<MovieConfig> Consume();

private:
    MovieConfig() = default;
};

}  // namespace TavroUtils::Interface
