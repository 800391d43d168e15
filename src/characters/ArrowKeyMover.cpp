/*
 * Turns held keys and presses on the on-screen arrows into steps of the object's position. start()
 * subscribes to the arrows, whose handlers move nothing themselves: they only set or clear one
 * flag per direction. Each update() reads these flags together with the keyboard and calls the
 * move methods, which check permissions and limits before writing the position. The move methods
 * are public, so they also work with no key held.
 */
#include "src/characters/ArrowKeyMover.h"

#include "engine/input/input.h"
#include "src/characters/CharacterStep.h"
#include "src/events/MouseEventSystem.h"

namespace TavroUtils::Characters {

using eng::KeyCode;
using Events::MouseEventSystem;
using Events::MouseEventType;

void ArrowKeyMover::describe(eng::Describe<ArrowKeyMover>& d) {
    d.field("canMove", &ArrowKeyMover::canMove)
        .field("canMoveUp", &ArrowKeyMover::canMoveUp)
        .field("canMoveDown", &ArrowKeyMover::canMoveDown)
        .field("canMoveRight", &ArrowKeyMover::canMoveRight)
        .field("canMoveLeft", &ArrowKeyMover::canMoveLeft)
        .field("horizontalSpeed", &ArrowKeyMover::horizontalSpeed)
        .field("verticalSpeed", &ArrowKeyMover::verticalSpeed)
        .field("minX", &ArrowKeyMover::minX)
        .field("maxX", &ArrowKeyMover::maxX)
        .field("minY", &ArrowKeyMover::minY)
        .field("maxY", &ArrowKeyMover::maxY)
        .field("upArrow", &ArrowKeyMover::upArrow)
        .field("downArrow", &ArrowKeyMover::downArrow)
        .field("leftArrow", &ArrowKeyMover::leftArrow)
        .field("rightArrow", &ArrowKeyMover::rightArrow)
        .method("moveLeft", &ArrowKeyMover::moveLeft)
        .method("moveRight", &ArrowKeyMover::moveRight)
        .method("moveUp", &ArrowKeyMover::moveUp)
        .method("moveDown", &ArrowKeyMover::moveDown);
}

void ArrowKeyMover::start() {
    listen(upArrow, &ArrowKeyMover::goUp);
    listen(downArrow, &ArrowKeyMover::goDown);
    listen(leftArrow, &ArrowKeyMover::goLeft);
    listen(rightArrow, &ArrowKeyMover::goRight);
}

// The member pointer picks which flag the handler writes, so one handler body serves all four
// directions. An arrow that is not set is skipped, and its direction still works from the
// keyboard.
void ArrowKeyMover::listen(const eng::Ref<eng::Collider2D>& arrow, bool ArrowKeyMover::*flag) {
    if (!arrow) return;
    eng::Object& o = arrow->object();
    o.setActive(true);
    o.getOrAddComponent<MouseEventSystem>().MouseEvent.add(
        *this, [this, flag](eng::Object&, MouseEventType type) {
            if (type == MouseEventType::DOWN) this->*flag = true;
            if (type == MouseEventType::UP) this->*flag = false;
        });
}

void ArrowKeyMover::update() {
    const eng::Input& in = eng::Input::of(engine());
    // Four separate tests, not an else chain: two directions held together both run, which gives a
    // diagonal, while left and right cancel out unless one is disallowed or dropped at a limit.
    if (in.key(KeyCode::LeftArrow) || in.key(KeyCode::A) || goLeft) moveLeft();
    if (in.key(KeyCode::RightArrow) || in.key(KeyCode::D) || goRight) moveRight();
    if (in.key(KeyCode::UpArrow) || in.key(KeyCode::W) || goUp) moveUp();
    if (in.key(KeyCode::DownArrow) || in.key(KeyCode::S) || goDown) moveDown();
    // A finger that slid off its arrow before lifting still stops the move.
    if (in.buttonUp(0) || in.buttonUp(1)) goLeft = goRight = goUp = goDown = false;
}

// With horizontalSpeed 2 and a step of 0.02 s the move is -0.04, so from x 0.03 with minX 0 the
// target -0.01 is refused and x stays 0.03. The object must start inside the limits, because a
// step that still ends outside is refused even when it heads back in.
void ArrowKeyMover::moveLeft() {
    if (!canMove || !canMoveLeft) return;
    eng::Vec3 at = transform().position();
    at.x = limitedStep(at.x, -horizontalSpeed * stepSeconds(), minX, maxX);
    transform().setPosition(at);
}

void ArrowKeyMover::moveRight() {
    if (!canMove || !canMoveRight) return;
    eng::Vec3 at = transform().position();
    at.x = limitedStep(at.x, horizontalSpeed * stepSeconds(), minX, maxX);
    transform().setPosition(at);
}

void ArrowKeyMover::moveUp() {
    if (!canMove || !canMoveUp) return;
    eng::Vec3 at = transform().position();
    at.y = limitedStep(at.y, verticalSpeed * stepSeconds(), minY, maxY);
    transform().setPosition(at);
}

void ArrowKeyMover::moveDown() {
    if (!canMove || !canMoveDown) return;
    eng::Vec3 at = transform().position();
    at.y = limitedStep(at.y, -verticalSpeed * stepSeconds(), minY, maxY);
    transform().setPosition(at);
}

}  // namespace TavroUtils::Characters

ENG_COMPONENT(TavroUtils::Characters::ArrowKeyMover);
