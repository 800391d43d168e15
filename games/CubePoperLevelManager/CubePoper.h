#pragma once
// One level of the cube popper: a stack of blocks holds the main cube, which has a face.
// A tap pops a block; the cube falls. Once the cube is at rest on the finish block the
// level is won; at rest on the ground it looks sad and the level is to be played again.
// The level is a template the level manager copies; the copy ends through LevelDone (0
// won, 1 play again) and asks for sounds through DoSound (0 ground, 1 finish, 2 pop, 3 a
// block tapped once the level is decided, which pops nothing).

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/task.h"
#include "engine/core/template_ref.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "src/events/MouseEventType.h"
#include "src/visual/ObjectSequence.h"

namespace Games::cap6game5 {

class CubePoper : public eng::Component {
public:
    static constexpr int SOUND_TAPPED = 3;

    eng::Event<void(int)> LevelDone;
    eng::Event<void(int)> DoSound;
    eng::Template goodEffectTemplate;
    eng::Template poofEffectTemplate;
    eng::KeptVector<eng::Ref<eng::Object>> cubesToClick;
    // The blocks that win the level when popped in this order, one at a time, each once
    // the cube is at rest again: what the demonstrating hand shows.
    eng::KeptVector<eng::Ref<eng::Object>> solution;
    // A block of the solution popped.
    eng::Event<void()> RightPop;
    // Faces: 0 waiting, 1 and 2 sad, 3 and 4 happy.
    eng::Ref<TavroUtils::Visual::ObjectSequence> mainCube;
    // The cube's face when the level was decided: the piece its good or bad sound is about
    // (the face, not the cube, whose body must not be moved).
    eng::Ref<eng::Object> judged;
    eng::Ref<eng::Rigidbody2D> mainCubeBody;
    eng::Ref<eng::BoxCollider2D> finishCubeCollider;
    eng::Ref<eng::BoxCollider2D> bgCollider;
    bool canClick = false;

    static void describe(eng::Describe<CubePoper>& d);

protected:
    void start() override;
    void update() override;

private:
    void onBlock(eng::Object& block, TavroUtils::Events::MouseEventType type);
    eng::Task levelDoneIn(float seconds, int index);
};

}  // namespace Games::cap6game5
