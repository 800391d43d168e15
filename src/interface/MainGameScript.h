#pragma once
// The base of every game's main component: a game ends once, won (1) or lost (any other
// state), through die(): the sounds stop, the result goes to analytics, the good or bad
// outro video is requested and the playlist moves past the game.

#include <string>

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace TavroUtils::Interface {

class MainGameScript : public eng::Component {
public:
    virtual void die(int state);

    // The game number of a scene named "cap" + chapter + "game" + number: cap2game5 gives 5.
    static int gameNumberOf(const std::string& sceneName);

    static void describe(eng::Describe<MainGameScript>&) {}

protected:
    bool gameIsDead = false;
};

}  // namespace TavroUtils::Interface
