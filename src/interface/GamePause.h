#pragma once
// A game's wait (an answer being shown, the next question coming): its pieces hear no tap
// until the block is let go, while its frame's close button, hearts and title still do, so
// that a child can always leave or hear the title again. Without a frame in the scene the
// whole world waits.

#include "engine/input/input_block.h"

namespace eng {
class Engine;
}

namespace TavroUtils::Interface {

[[nodiscard]] eng::InputBlock pauseGamePieces(eng::Engine& engine);

}  // namespace TavroUtils::Interface
