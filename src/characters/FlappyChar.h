#pragma once
// A character that flies to the right at a constant speed and flaps upward when the screen
// is tapped, except on a piece that carries one of the components named in
// hitExceptionScriptNames (the game's close button, by default). It starts frozen; Init()
// sets it flying. Its body turns at most 45 degrees either way.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/physics/rigidbody2d.h"

namespace eng {
class Collider2D;
}

namespace TavroUtils::Characters {

class FlappyChar : public eng::Component {
public:
    static constexpr float MAX_TILT = 45;

    std::vector<std::string> hitExceptionScriptNames{"GameCloseButton"};
    float forceToAdd = 2;
    float speed = 4;
    bool dead = true;
    eng::Ref<eng::Rigidbody2D> body;

    void Init() { dead = false; }

    static void describe(eng::Describe<FlappyChar>& d);

protected:
    void onEnable() override;
    void update() override;
    void lateUpdate() override;

private:
    // Whether a tap at this screen point may flap: no excepted piece under it.
    bool flapsAt(eng::Vec2 screenPoint);
    void flap();

    std::vector<eng::Collider2D*> under_;
};

}  // namespace TavroUtils::Characters
