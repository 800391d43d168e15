/*
 * Builds a move as a short list of steps in a fixed array and turns each step into a world point
 * when asked. hold, drag and dragFrom start over and set the kind, so they come before through;
 * the tap and through calls only append and keep the kind already set. A caller reusing a move for
 * taps clears it first.
 */
#include "src/interface/RightMove.h"

#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace TavroUtils::Interface {

void RightMove::clear() {
    for (std::size_t i = 0; i < count_; ++i) steps_[i].piece = nullptr;
    count_ = 0;
    kind_ = Kind::Taps;
    hold_ = 0;
}

RightMove& RightMove::add(eng::Object* piece, eng::Vec3 at) {
    if (count_ == MOST) return *this;  // a longer move is shown up to here
    Step& s = steps_[count_++];
    s.piece = piece;
    s.at = at;
    // Remembers that the step was made for a piece, so that a piece gone later gives no point
    // instead of passing for the point at the origin.
    s.isPiece = piece != nullptr;
    return *this;
}

RightMove& RightMove::tap(eng::Object* piece) {
    return piece ? add(piece, {}) : *this;
}

RightMove& RightMove::tapAt(eng::Vec3 world) {
    return add(nullptr, world);
}

RightMove& RightMove::hold(eng::Object& piece, float seconds) {
    clear();
    kind_ = Kind::Hold;
    hold_ = seconds;
    return add(&piece, {});
}

RightMove& RightMove::drag(eng::Object& piece) {
    clear();
    kind_ = Kind::Drag;
    return add(&piece, {});
}

RightMove& RightMove::dragFrom(eng::Vec3 world) {
    clear();
    kind_ = Kind::Drag;
    return add(nullptr, world);
}

RightMove& RightMove::through(eng::Vec3 world) {
    return add(nullptr, world);
}

RightMove& RightMove::through(eng::Object& piece) {
    return add(&piece, {});
}

eng::Object* RightMove::pieceOf(std::size_t i) const {
    return i < count_ && steps_[i].isPiece ? steps_[i].piece.get() : nullptr;
}

bool RightMove::pointOf(std::size_t i, eng::Vec3& world) const {
    if (i >= count_) return false;
    const Step& s = steps_[i];
    if (!s.isPiece) {
        world = s.at;
        return true;
    }
    const eng::Object* piece = s.piece.get();
    if (!piece) return false;
    // A UI piece is laid out on the screen, so its centre goes through the main camera to reach
    // the world; without a camera there is no point.
    if (const auto* rect = piece->getComponent<eng::ui::RectTransform>()) {
        const eng::Camera* camera = eng::Camera::main();
        if (!camera) return false;
        const eng::Vec2 c = rect->screenRect().center();
        world = camera->screenToWorldPoint(eng::Vec3(c.x, c.y, 0));
        world.z = 0;
        return true;
    }
    world = piece->transform().position();
    // The transform's position stands when there is no collider or the collider gives no bounds.
    if (const auto* collider = piece->getComponent<eng::Collider2D>())
        if (const auto bounds = collider->bounds()) world = eng::Vec3(bounds->center());
    return true;
}

}  // namespace TavroUtils::Interface
