#pragma once
// Box2D makes contacts only when one of the two bodies is dynamic. This pass finds the
// trigger overlaps between the others after each step: pairs on different bodies, neither
// dynamic, at least one a trigger, at least one carried by a Rigidbody2D (two colliders
// without a body never meet, as with a dynamic side). Only colliders whose body moved, or
// whose shape or body changed, are tested again; the findings count as touching contacts.

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/kept_blocks.h"
#include "engine/core/ref.h"
#include "engine/physics/collider2d.h"

class b2World;
class b2Fixture;

namespace eng {

class ContactTracker;

class OverlapPass {
public:
    OverlapPass(b2World& world, ContactTracker& contacts) : world_(world), contacts_(contacts) {}

    void run(std::span<Collider2D* const> colliders);
    // Ends the findings of a collider whose fixtures go.
    void forget(Collider2D& collider);

    static bool pairable(const Collider2D& a, const Collider2D& b);
    static bool overlaps(const Collider2D& a, const Collider2D& b);

private:
    struct Found {
        Ref<Collider2D> a, b;
    };
    void findNew(Collider2D& moved);

    b2World& world_;
    ContactTracker& contacts_;
    // Pairs come and go with every touch: their nodes are kept for reuse.
    std::unordered_map<std::uint64_t, Found, std::hash<std::uint64_t>, std::equal_to<std::uint64_t>,
                       KeptAllocator<std::pair<const std::uint64_t, Found>>>
        pairs_;
    KeptVector<b2Fixture*> candidates_;
    KeptVector<std::uint64_t> ended_;
    KeptVector<Collider2D*> moved_;
};

}  // namespace eng
