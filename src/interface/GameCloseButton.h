#pragma once
// The close button of a game: a click, or Escape, leaves the game for the chapter screen,
// stepping the playlist back over the game (and over NONE entries before it).

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace eng {
class Object;
}

namespace TavroUtils::Events {
enum class MouseEventType;
}

namespace TavroUtils::Interface {

class GameCloseButton : public eng::Component {
public:
    static void describe(eng::Describe<GameCloseButton>&) {}

protected:
    void start() override;
    void update() override;
    virtual void doExit();

    bool canExit = true;

private:
    void onMouse(eng::Object& target, ::TavroUtils::Events::MouseEventType type);
};

}  // namespace TavroUtils::Interface
