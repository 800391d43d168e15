#pragma once
// One level of the robot magnet game: the magnet on the right changes between its two
// colours every few seconds; the child picks a colour for the robot. A colour other than
// the magnet's pulls the robot right, the magnet's own pushes it left, and the two arrows
// push it up or down between the buildings. A bump stops it, and it is pulled right again
// unless its colour is the magnet's. Reaching the bad robot wins the level.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/template_ref.h"
#include "engine/physics/rigidbody2d.h"
#include "src/visual/ObjectSequence.h"

namespace eng {
class Collider2D;
}

namespace Games::cap6game7 {

class RobotMagnet : public eng::Component {
public:
    // What DoSound asks for.
    static constexpr int SOUND_GOOD = 1, SOUND_CLICK = 2;

    eng::Event<void()> LevelDone;
    eng::Event<void(int)> DoSound;
    // The robot sent right, up or down: the game goes forward.
    eng::Event<void()> Steered;
    // The first pushes up, any other down.
    std::vector<eng::Ref<eng::Object>> androidButtons;
    eng::Template goodEffectTemplate;
    eng::Template splashEffectTemplate;
    eng::Ref<eng::Object> robot;
    eng::Ref<eng::Object> robotRocket;
    eng::Ref<eng::Rigidbody2D> robotBody;
    // Button k stands for magnet colour k.
    std::vector<eng::Ref<eng::Object>> buttons;
    // The robot's tint once colour k is chosen, so that the child sees which it carries.
    std::vector<eng::Color> robotColors;
    std::vector<eng::Ref<eng::Object>> buildings;
    eng::Ref<eng::Object> badRobot;
    eng::Ref<TavroUtils::Visual::ObjectSequence> magnet;
    float magnetColorChangeTimer = 5;
    float robotAttractForce = 50;
    bool canClick = false;
    int colorClickedIndex = -1;

    // The button of the next right move: the colour that pulls the robot right while it does
    // not go that way, an arrow while it stands stuck; null while it moves.
    eng::Object* nextButton() const;
    // Switches the magnet between its two colours.
    void changeMagnetColor();

    static void describe(eng::Describe<RobotMagnet>& d);

protected:
    void start() override;

private:
    void onColorButton(int k);
    void onArrow(int index);
    void onRobotCollision(eng::Collider2D& other);
    // Stops the robot, turns it to face `degrees` (0 right, 90 up) and pushes it that way.
    void push(float degrees);
    void stop();
    int magnetColor() const;
};

}  // namespace Games::cap6game7
