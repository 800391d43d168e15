/*
 * Keeps a table of overlapping pairs whose colliders both sit on static or kinematic bodies, and
 * reports changes to the contact tracker. run first picks the colliders whose placement or shape
 * changed, then ends stored pairs that no longer hold, then searches around the picked ones for
 * new pairs. The flags overlapDirty_ and overlapMoved_ on the colliders carry this selection
 * between the phases. forget must run before a collider loses its body, because run reads the
 * bodies of both sides of every stored pair.
 */
#include "engine/physics/overlap_pass.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "engine/physics/box2d_math.h"
#include "engine/physics/contact_tracker.h"

namespace eng {
namespace {

using physics_detail::colliderOf;

bool takesPart(const b2Body& body) {
    return body.GetType() != b2_dynamicBody && body.IsEnabled();
}

// Exact comparison: a resting body returns the same four floats, and the smallest move counts as a
// change.
bool samePlacement(const b2Transform& a, const b2Transform& b) {
    return a.p.x == b.p.x && a.p.y == b.p.y && a.q.s == b.q.s && a.q.c == b.q.c;
}

class Collect final : public b2QueryCallback {
public:
    explicit Collect(KeptVector<b2Fixture*>& out) : out_(out) {}
    bool ReportFixture(b2Fixture* fixture) override {
        out_.push_back(fixture);
        return true;
    }

private:
    KeptVector<b2Fixture*>& out_;
};

}  // namespace

bool OverlapPass::pairable(const Collider2D& a, const Collider2D& b) {
    if (a.body_ == b.body_) return false;
    if (!a.rigidbody_ && !b.rigidbody_) return false;
    if (!a.isTrigger_ && !b.isTrigger_) return false;
    return takesPart(*a.body_) && takesPart(*b.body_);
}

// Call only after pairable has passed: a disabled body has no broad-phase proxies, so GetAABB
// would have no box to read. The box test comes first because it is far cheaper than the shape
// test.
bool OverlapPass::overlaps(const Collider2D& a, const Collider2D& b) {
    const b2Transform& xa = a.body_->GetTransform();
    const b2Transform& xb = b.body_->GetTransform();
    for (const b2Fixture* fa : a.fixtures_) {
        for (const b2Fixture* fb : b.fixtures_) {
            const b2Shape* sa = fa->GetShape();
            const b2Shape* sb = fb->GetShape();
            for (int ia = 0; ia < sa->GetChildCount(); ++ia)
                for (int ib = 0; ib < sb->GetChildCount(); ++ib)
                    if (b2TestOverlap(fa->GetAABB(ia), fb->GetAABB(ib)) &&
                        b2TestOverlap(sa, ia, sb, ib, xa, xb))
                        return true;
        }
    }
    return false;
}

void OverlapPass::run(std::span<Collider2D* const> colliders) {
    moved_.clear();
    for (Collider2D* c : colliders) {
        if (!c->attached_ || c->fixtures_.empty()) continue;
        if (!takesPart(*c->body_)) {
            // Tested afresh once it takes part again.
            c->overlapDirty_ = true;
            continue;
        }
        const b2Transform& placement = c->body_->GetTransform();
        if (!c->overlapDirty_ && samePlacement(placement, c->overlapPlacement_)) continue;
        c->overlapDirty_ = false;
        c->overlapPlacement_ = placement;
        c->overlapMoved_ = true;
        moved_.push_back(c);
    }

    ended_.clear();
    // pairable is asked of stored pairs even when nothing moved, since a body switched off or made
    // dynamic is left out of moved_. Keys are gathered first because erasing inside this loop
    // would invalidate its iterator.
    for (const auto& [key, found] : pairs_) {
        const Collider2D* a = found.a.get();
        const Collider2D* b = found.b.get();
        if (!pairable(*a, *b) || ((a->overlapMoved_ || b->overlapMoved_) && !overlaps(*a, *b)))
            ended_.push_back(key);
    }
    for (std::uint64_t key : ended_) {
        auto it = pairs_.find(key);
        contacts_.removeTouch(*it->second.a, *it->second.b);
        pairs_.erase(it);
    }

    for (Collider2D* c : moved_) findNew(*c);
    for (Collider2D* c : moved_) c->overlapMoved_ = false;
}

void OverlapPass::findNew(Collider2D& moved) {
    Collect collect(candidates_);
    for (const b2Fixture* f : moved.fixtures_) {
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            candidates_.clear();
            world_.QueryAABB(&collect, f->GetAABB(child));
            for (b2Fixture* found : candidates_) {
                Collider2D* other = colliderOf(found);
                if (other == &moved || !pairable(moved, *other)) continue;
                const std::uint64_t key = ContactTracker::pairKey(moved, *other);
                // A collider with several fixtures may be reported several times for one box; once
                // its key is stored, further reports are skipped, so addTouch runs once for the
                // pair.
                if (pairs_.contains(key) || !overlaps(moved, *other)) continue;
                pairs_.emplace(key, Found{&moved, other});
                contacts_.addTouch(moved, *other);
            }
        }
    }
}

void OverlapPass::forget(Collider2D& collider) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.a == &collider || it->second.b == &collider) {
            contacts_.removeTouch(*it->second.a, *it->second.b);
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
