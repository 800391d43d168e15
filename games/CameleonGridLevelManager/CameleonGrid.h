#pragma once
// One level of the chameleon grid: a maze of floor tiles ("prefix_row_col") over which the
// chameleon walks, steered by the arrows (or W, A, S, D) or by a tap on a neighbouring
// tile, eating every popcorn. A barrier of another colour zaps it; a paint bucket gives it
// a colour; walking into a barrier of its own colour switches the barrier off and leaves
// the chameleon uncoloured. The level is a template the level manager copies; the copy
// reports its end through LevelDone (0 won, 1 play again) and asks for sounds through
// DoSound (0 zapped, 1 popcorn eaten, 2 bucket taken, 3 a tile tapped: every tap on a tile
// is heard, a step or not, unless it zaps the chameleon). The rules themselves are
// CameleonGridBoard's: a step is judged on the board as the tiles stand, and an item walked
// onto does what the board says it does.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/task.h"
#include "engine/core/template_ref.h"
#include "engine/input/key_code.h"
#include "engine/physics/collider2d.h"
#include "games/CameleonGridLevelManager/CameleonGridBoard.h"
#include "src/events/KeyboardEventSystem.h"
#include "src/events/MouseEventType.h"
#include "src/gameutil/GridRep.h"
#include "src/visual/ObjectSequence.h"

namespace TavroUtils::Events {
class ColliderEventSystem;
class ParticleSystemEvent;
}  // namespace TavroUtils::Events

namespace Games::cap6game1 {

class CameleonGrid : public eng::Component {
public:
    using Step = CameleonGridBoard::Step;

    eng::Event<void(int)> LevelDone;
    eng::Event<void(int)> DoSound;
    // A step taken (no zap): the game goes forward.
    eng::Event<void()> Stepped;
    eng::Template popcornEffectTemplate;
    eng::Template fieldEffectTemplate;
    eng::Ref<TavroUtils::GameUtil::GridRep> grid;
    eng::Ref<TavroUtils::Visual::ObjectSequence> cameleon;
    eng::Ref<eng::Object> cameleonPlacement;
    eng::KeptVector<eng::Ref<eng::Object>> popcorns;
    float moveSpeed = 0.3f;
    float cameleonPositionFix = 0.3f;
    bool canClick = false;
    bool isMoving = false;
    int cameleonXCoord = 0;
    int cameleonYCoord = 0;
    eng::Ref<TavroUtils::Events::KeyboardEventSystem> keyboard;
    bool moveLeft = false;
    bool moveRight = false;
    bool moveUp = false;
    bool moveDown = false;
    int popcornCollected = 0;
    eng::Vec3 leftLegOriginalPosition;
    eng::Vec3 rightLegOriginalPosition;

    static constexpr int SOUND_TAPPED = 3;
    // What the last zap or popcorn was about: the barrier that zapped, the chameleon that
    // ate.
    eng::Ref<eng::Object> judged;

    // The tiles and their items as they stand, and the chameleon on them.
    CameleonGridBoard board() const;
    CameleonGridBoard::State state() const;
    // A step in a direction, as a key or a tap asks for it; true when it zapped the
    // chameleon.
    bool step(Step direction);
    // The row and column of a tile's name ("prefix_2_3" gives (2, 3)); none for a name
    // without them.
    static std::optional<TavroUtils::GameUtil::GridPoint> tileOf(const std::string& name);
    // The neighbouring tile of the next step towards the nearest popcorn (or paint bucket,
    // when no popcorn can be reached without a zap); null when there is none.
    eng::Object* nextTile() const;
    // Nothing of the level answers any more: after the game has ended.
    void freeze();

    static void describe(eng::Describe<CameleonGrid>& d);

protected:
    void start() override;

private:
    void onKey(TavroUtils::Events::KeyboardEventType type, eng::KeyCode key);
    void onTile(eng::Object& tile, TavroUtils::Events::MouseEventType type);
    // The step a tap on a neighbouring tile asks for; true when it zapped the chameleon.
    bool stepTowards(const eng::Object& tile);
    void onTrigger(TavroUtils::Events::ColliderEventSystem& sender, eng::Collider2D& other);
    // The barrier on the tile a step in `direction` from `s` would enter.
    eng::Object* barrierAhead(const CameleonGridBoard::State& s, Step direction) const;
    void zap(eng::Object* barrier);
    void stepDone();
    // The walking animation of the current look on or off; off puts the legs back.
    void walk(bool on);
    void resetLegs();
    void setColour(int colour);
    eng::Object* look() const;
    // The item on a tile (the first child from its third on that is not the chameleon).
    const eng::Object* itemOn(const eng::Object& tile) const;
    eng::Task levelDoneIn(float seconds, int index);

    bool frozen_ = false;
};

}  // namespace Games::cap6game1
