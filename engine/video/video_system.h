#pragma once
// Hands every video player what libmpv has for it (events, new frames) at the input phase
// of each frame, so the book sees them on the main thread before its updates. Players
// join when they wake and drop out when they are destroyed.

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/system.h"

namespace eng {

class VideoPlayer;

class VideoSystem : public System {
public:
    // The engine's video system, added on first use.
    static VideoSystem& of(Engine& engine);

    void add(VideoPlayer& player) { players_.emplace_back(&player); }
    void input(Engine& engine) override;

private:
    std::vector<Ref<VideoPlayer>> players_;
};

}  // namespace eng
