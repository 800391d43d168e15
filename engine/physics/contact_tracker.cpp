/*
 * Counts touches per collider pair and turns net changes into enter and exit calls. Box2D
 * callbacks, addTouch and removeTouch all go through touch, which adjusts the count and lists the
 * pair's key in changed_. deliver then runs evaluate, which compares each listed pair with what
 * was last delivered and queues events, and send hands each event to both objects. Inside a pair,
 * first is the collider with the lower id, and stored normals and velocities follow that order.
 */
#include "engine/physics/contact_tracker.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "engine/core/object.h"
#include "engine/physics/box2d_math.h"

namespace eng {
namespace {

using physics_detail::colliderOf;
using physics_detail::fromB2;

Vec2 velocityAt(const b2Body& body, const b2Vec2* point) {
    return fromB2(point ? body.GetLinearVelocityFromWorldPoint(*point) : body.GetLinearVelocity());
}

}  // namespace

std::uint64_t ContactTracker::pairKey(const Collider2D& a, const Collider2D& b) {
    // Ids 7 and 3 give (3 << 32) | 7 in either argument order, so a pair has one key.
    const auto lo = std::min(a.id_, b.id_), hi = std::max(a.id_, b.id_);
    return (static_cast<std::uint64_t>(lo) << 32) | hi;
}

ContactTracker::Pair& ContactTracker::pair(Collider2D& a, Collider2D& b) {
    auto [it, made] = pairs_.try_emplace(pairKey(a, b));
    if (made) {
        const bool aFirst = a.id_ < b.id_;
        it->second.first = aFirst ? &a : &b;
        it->second.second = aFirst ? &b : &a;
    }
    return it->second;
}

void ContactTracker::touch(Collider2D& a, Collider2D& b, int change, const Contact* contact) {
    Pair& p = pair(a, b);
    p.touches += change;
    // With several fixtures the latest begin or end overwrites the earlier one; a null contact
    // leaves the stored data alone.
    if (contact) (change > 0 ? p.began : p.ended) = *contact;
    // The flag keeps a key from being listed twice, however many touches change before evaluate
    // clears it.
    if (!p.changed) {
        p.changed = true;
        changed_.push_back(pairKey(a, b));
    }
}

void ContactTracker::BeginContact(b2Contact* contact) {
    Collider2D* a = colliderOf(contact->GetFixtureA());
    Collider2D* b = colliderOf(contact->GetFixtureB());
    const bool aFirst = a->id_ < b->id_;
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    Contact c;
    c.pointCount = contact->GetManifold()->pointCount;
    for (int i = 0; i < c.pointCount; ++i)
        c.points[static_cast<std::size_t>(i)] = fromB2(manifold.points[i]);
    // Box2D's normal points from fixture A to fixture B.
    c.normal = aFirst ? fromB2(manifold.normal) : -fromB2(manifold.normal);
    // The velocities are taken at the first contact point, so spin counts; with no points, as for
    // sensors, the centre-of-mass velocity serves.
    const b2Vec2* at = c.pointCount > 0 ? &manifold.points[0] : nullptr;
    const Vec2 va = velocityAt(*contact->GetFixtureA()->GetBody(), at);
    const Vec2 vb = velocityAt(*contact->GetFixtureB()->GetBody(), at);
    c.velocityFirst = aFirst ? va : vb;
    c.velocitySecond = aFirst ? vb : va;
    touch(*a, *b, +1, &c);
}

void ContactTracker::EndContact(b2Contact* contact) {
    Collider2D* a = colliderOf(contact->GetFixtureA());
    Collider2D* b = colliderOf(contact->GetFixtureB());
    const bool aFirst = a->id_ < b->id_;
    const Vec2 va = velocityAt(*contact->GetFixtureA()->GetBody(), nullptr);
    const Vec2 vb = velocityAt(*contact->GetFixtureB()->GetBody(), nullptr);
    Contact c;
    c.velocityFirst = aFirst ? va : vb;
    c.velocitySecond = aFirst ? vb : va;
    touch(*a, *b, -1, &c);
}

void ContactTracker::addTouch(Collider2D& a, Collider2D& b) {
    touch(a, b, +1, nullptr);
}
void ContactTracker::removeTouch(Collider2D& a, Collider2D& b) {
    touch(a, b, -1, nullptr);
}

bool ContactTracker::isTouching(const Collider2D& a, const Collider2D& b) const {
    auto it = pairs_.find(pairKey(a, b));
    // A pair can stay in the map with no touches until evaluate runs, so the count decides, not
    // presence.
    return it != pairs_.end() && it->second.touches > 0;
}

void ContactTracker::recheck(const Collider2D& collider) {
    for (auto& [key, p] : pairs_) {
        if (p.changed || (p.first != &collider && p.second != &collider)) continue;
        // The count stays as it is; listing the pair is enough for evaluate to compare its kind
        // again.
        p.changed = true;
        changed_.push_back(key);
    }
}

void ContactTracker::evaluate() {
    for (std::uint64_t key : changed_) {
        auto it = pairs_.find(key);
        if (it == pairs_.end()) continue;
        Pair& p = it->second;
        p.changed = false;
        // A delivered pair that ended and began again since the last delivery is back above zero
        // and, with its kind unchanged, yields no event; one that both began and ended in between
        // yields none either.
        const bool now = p.touches > 0;
        const bool trigger = now && p.first && p.second
                                 ? p.first->isTrigger() || p.second->isTrigger()
                                 : p.deliveredTrigger;
        // A change of kind while touching makes both events: a collision whose collider became a
        // trigger gets a collision exit here, then a trigger enter below.
        if (p.delivered && (!now || trigger != p.deliveredTrigger)) {
            events_.push_back({false, p.deliveredTrigger, p.first, p.second, p.ended});
            p.delivered = false;
        }
        if (!p.delivered && now) {
            events_.push_back({true, trigger, p.first, p.second, p.began});
            p.delivered = true;
            p.deliveredTrigger = trigger;
        }
        if (!now && !p.delivered) pairs_.erase(it);
    }
    changed_.clear();
}

void ContactTracker::deliver() {
    evaluate();
    // Handlers may make new changes; those wait for the next step.
    delivering_.swap(events_);
    for (const Event& e : delivering_) {
        send(e, true);
        send(e, false);
    }
    delivering_.clear();
}

void ContactTracker::send(const Event& e, bool toFirst) {
    auto live = [&] {
        return e.first && e.second && !e.first->object().isDestroying() &&
               !e.second->object().isDestroying();
    };
    if (!live()) return;
    Collider2D& self = toFirst ? *e.first : *e.second;
    Collider2D& other = toFirst ? *e.second : *e.first;
    Collision2D collision;
    if (!e.trigger) {
        collision.collider = &other;
        collision.ownCollider = &self;
        const Vec2 own = toFirst ? e.contact.velocityFirst : e.contact.velocitySecond;
        const Vec2 theirs = toFirst ? e.contact.velocitySecond : e.contact.velocityFirst;
        collision.relativeVelocity = theirs - own;
        if (e.enter) {
            collision.contactCount = e.contact.pointCount;
            // The stored normal runs from first to second, while a receiver wants it pointing at
            // itself: a stored (1, 0) reaches the first as (-1, 0) and the second unchanged.
            const Vec2 normal = toFirst ? -e.contact.normal : e.contact.normal;
            for (std::size_t i = 0; i < static_cast<std::size_t>(e.contact.pointCount); ++i)
                collision.contacts[i] = {e.contact.points[i], normal};
        }
    }
    Object& object = self.object();
    // Components added by a handler hear from the next contact on.
    const std::size_t count = object.components().size();
    // live is asked again before each component, since a handler may have destroyed either object.
    for (std::size_t i = 0; i < count && live(); ++i) {
        Component* c = object.components()[i];
        auto* listener = c->isDestroying() ? nullptr : dynamic_cast<ContactListener2D*>(c);
        if (!listener) continue;
        if (e.trigger) {
            e.enter ? listener->onTriggerEnter2D(other) : listener->onTriggerExit2D(other);
        } else {
            e.enter ? listener->onCollisionEnter2D(collision)
                    : listener->onCollisionExit2D(collision);
        }
    }
}

}  // namespace eng
