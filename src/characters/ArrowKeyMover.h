#pragma once
// Moves its object in four directions within a box, while an arrow key (or W, A, S, D) is
// held or an on-screen arrow is pressed. Each direction is allowed on its own. A step that
// would leave the box is dropped whole: the object stops short of the edge rather than on
// it. Releasing the pointer anywhere lets go of every on-screen arrow.

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/physics/collider2d.h"

namespace TavroUtils::Characters {

class ArrowKeyMover : public eng::Component {
public:
    bool canMove = true;
    bool canMoveUp = false, canMoveDown = false, canMoveRight = false, canMoveLeft = false;
    float horizontalSpeed = 0, verticalSpeed = 0;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    // The on-screen arrows; each may be absent.
    eng::Ref<eng::Collider2D> upArrow, downArrow, leftArrow, rightArrow;

    bool GoLeft() const { return goLeft; }
    bool GoRight() const { return goRight; }
    bool GoUp() const { return goUp; }
    bool GoDown() const { return goDown; }

    // One step of the running frame (or physics step), where allowed.
    void moveLeft();
    void moveRight();
    void moveUp();
    void moveDown();

    static void describe(eng::Describe<ArrowKeyMover>& d);

protected:
    void start() override;
    void update() override;

private:
    void listen(const eng::Ref<eng::Collider2D>& arrow, bool ArrowKeyMover::*flag);

    bool goLeft = false, goRight = false, goUp = false, goDown = false;
};

}  // namespace TavroUtils::Characters
