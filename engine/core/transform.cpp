/*
 * Keeps local placement as the source and derives world placement from it on demand. Setters mark
 * the transform and its descendants dirty; world getters call refresh(), which brings the
 * ancestors up to date first. World setters convert to local values through the parent and then
 * use the local setters.
 */
#include "engine/core/transform.h"

#include "engine/core/object.h"

namespace eng {

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalRotation(Quat q) {
    localRotation_ = q;
    markDirty();
}

void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    markDirty();
}

void Transform::markDirty() {
    ++version_;
    // A dirty parent implies dirty descendants: refreshing a child refreshes its parent first.
    if (dirty_) return;
    dirty_ = true;
    for (Object* child : object_.children()) child->transform().markDirty();
}

void Transform::refresh() const {
    if (!dirty_) return;
    if (const Object* parent = object_.parent()) {
        const Transform& p = parent->transform();
        p.refresh();
        worldRotation_ = p.worldRotation_ * localRotation_;
        worldScale_ = p.worldScale_.scaled(localScale_);
        // The parent's scale applies first, then its rotation, then its position: with the parent
        // at x = 10, scale 2 and no rotation, local x = 3 gives 16.
        worldPosition_ =
            p.worldPosition_ + p.worldRotation_.rotate(p.worldScale_.scaled(localPosition_));
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        worldPosition_ = localPosition_;
    }
    dirty_ = false;
}

unsigned Transform::version() const {
    return version_;
}

Vec3 Transform::position() const {
    refresh();
    return worldPosition_;
}

Quat Transform::rotation() const {
    refresh();
    return worldRotation_;
}

Vec3 Transform::lossyScale() const {
    refresh();
    return worldScale_;
}

Vec3 Transform::transformPoint(Vec3 local) const {
    refresh();
    return worldPosition_ + worldRotation_.rotate(worldScale_.scaled(local));
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    refresh();
    // Undoes transformPoint() in reverse order: world x = 16 less 10 is 6, and divided by scale 2
    // it is 3.
    Vec3 v = worldRotation_.inverse().rotate(world - worldPosition_);
    // An axis scaled to 0 has no inverse; it yields 0 instead of infinity or NaN.
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {safeDiv(v.x, worldScale_.x), safeDiv(v.y, worldScale_.y), safeDiv(v.z, worldScale_.z)};
}

void Transform::setPosition(Vec3 p) {
    const Object* parent = object_.parent();
    setLocalPosition(parent ? parent->transform().inverseTransformPoint(p) : p);
}

void Transform::setRotation(Quat q) {
    const Object* parent = object_.parent();
    // World rotation is parent times local, so the parent's inverse must stand on the left.
    setLocalRotation(parent ? parent->transform().rotation().inverse() * q : q);
}

}  // namespace eng
