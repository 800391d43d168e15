// The world's queries: rays, points and touching pairs.

#include <box2d/b2_fixture.h>

#include <algorithm>

#include "engine/physics/box2d_math.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"

namespace eng {
namespace {

using physics_detail::colliderOf;
using physics_detail::fromB2;
using physics_detail::toB2;

class PointQuery final : public b2QueryCallback {
public:
    PointQuery(b2Vec2 point, std::vector<Collider2D*>& out) : point_(point), out_(out) {}
    bool ReportFixture(b2Fixture* fixture) override {
        // A collider of several convex parts may be reported more than once: the caller
        // drops the repeats after sorting, which keeps a crowded point linear-logarithmic.
        if (fixture->TestPoint(point_)) out_.push_back(colliderOf(fixture));
        return true;
    }

private:
    b2Vec2 point_;
    std::vector<Collider2D*>& out_;
};

class RayQuery final : public b2RayCastCallback {
public:
    RayQuery(float length, std::vector<RaycastHit2D>& hits) : length_(length), hits_(hits) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Collider2D* c = colliderOf(fixture);
        const float distance = fraction * length_;
        auto same = std::find_if(hits_.begin(), hits_.end(),
                                 [&](const RaycastHit2D& h) { return h.collider == c; });
        if (same == hits_.end()) {
            hits_.push_back({c, fromB2(point), fromB2(normal), distance});
        } else if (distance < same->distance) {
            *same = {c, fromB2(point), fromB2(normal), distance};
        }
        // Going on to the end of the ray finds every collider on it.
        return 1.0f;
    }

private:
    float length_;
    std::vector<RaycastHit2D>& hits_;
};

}  // namespace

std::vector<Collider2D*> PhysicsWorld::overlapPointAll(Vec2 point) {
    std::vector<Collider2D*> out;
    overlapPointAll(point, out);
    return out;
}

void PhysicsWorld::overlapPointAll(Vec2 point, std::vector<Collider2D*>& colliders) {
    syncTransforms();
    colliders.clear();
    PointQuery query(toB2(point), colliders);
    const b2Vec2 p = toB2(point);
    const b2Vec2 margin(b2_linearSlop, b2_linearSlop);
    world_.QueryAABB(&query, b2AABB{p - margin, p + margin});
    std::sort(colliders.begin(), colliders.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->id_ < b->id_; });
    colliders.erase(std::unique(colliders.begin(), colliders.end()), colliders.end());
}

std::vector<RaycastHit2D> PhysicsWorld::raycastAll(Vec2 origin, Vec2 direction, float distance) {
    std::vector<RaycastHit2D> hits;
    raycastAll(origin, direction, distance, hits);
    return hits;
}

void PhysicsWorld::raycastAll(Vec2 origin, Vec2 direction, float distance,
                              std::vector<RaycastHit2D>& hits) {
    hits.clear();
    // Box2D's own test misses a ray that starts inside a shape; those colliders are hit
    // where the ray starts.
    overlapPointAll(origin, pointHits_);
    const float length = direction.length();
    const Vec2 away = length > 0 ? direction / length : Vec2{};
    for (Collider2D* c : pointHits_) hits.push_back({c, origin, -away, 0.0f});
    // Box2D cannot cast a ray without length.
    if (!(length > 0) || !(distance > 0)) return;
    const float reach = std::min(distance, LONGEST_RAY);
    RayQuery query(reach, hits);
    world_.RayCast(&query, toB2(origin), toB2(origin + away * reach));
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        return a.distance < b.distance ||
               (a.distance == b.distance && a.collider->id_ < b.collider->id_);
    });
}

bool PhysicsWorld::isTouching(const Collider2D& a, const Collider2D& b) const {
    return contacts_.isTouching(a, b);
}

}  // namespace eng
