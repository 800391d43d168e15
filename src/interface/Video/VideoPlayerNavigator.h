#pragma once
// Decides where the video player goes when its video ends or a button is pressed. The
// player hands it the configuration it consumed; replace it to change the player's
// routes.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "src/interface/MovieConfig.h"

namespace TavroUtils::Interface::Video {

class VideoPlayerNavigator : public eng::Component {
public:
    std::shared_ptr<MovieConfig> config;

    virtual void doSkip() = 0;
    virtual void goBack() = 0;
    virtual void doContinue() = 0;
    virtual void doRestart() = 0;
    virtual void loadScene(const std::string& levelName) = 0;
    virtual void videoDone() = 0;
};

}  // namespace TavroUtils::Interface::Video
