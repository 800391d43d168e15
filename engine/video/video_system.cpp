#include "engine/video/video_system.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/video/video_player.h"

namespace eng {

VideoSystem& VideoSystem::of(Engine& engine) {
    if (auto* s = engine.system<VideoSystem>()) return *s;
    return engine.addSystem(std::make_unique<VideoSystem>());
}

void VideoSystem::input(Engine&) {
    std::erase_if(players_, [](const Ref<VideoPlayer>& p) { return !p; });
    // By index: a handler may add a player while this runs.
    for (std::size_t i = 0; i < players_.size(); ++i)
        if (VideoPlayer* p = players_[i].get()) p->poll();
}

}  // namespace eng
