#include "src/interface/GamePause.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "src/interface/GameFrame.h"

namespace TavroUtils::Interface {

eng::InputBlock pauseGamePieces(eng::Engine& engine) {
    // A short fixed reason: a pause taken after every answer allocates nothing.
    eng::Input& input = eng::Input::of(engine);
    if (auto* frame = engine.findObjectOfType<GameFrame>())
        return input.blockAllBut("game waits", frame->object());
    return input.block("game waits");
}

}  // namespace TavroUtils::Interface
