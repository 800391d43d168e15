#pragma once
// Keeps, for every pair of colliders, how many touching Box2D contacts (a collider may
// have several fixtures) and overlap-pass findings it has. Contacts begin and end during
// the step, or when fixtures go; after each step the pairs whose touching state changed
// since the last delivery become enter and exit events, which are then delivered (see
// contact_listener.h). Comparing with what was last delivered, rather than passing each
// Box2D callback on, means a shape rebuilt between steps or a body switching between
// dynamic and kinematic does not produce an exit and a new enter.

#include <box2d/b2_world_callbacks.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/kept_blocks.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/contact_listener.h"

class b2Contact;

namespace eng {

class ContactTracker final : public b2ContactListener {
public:
    // Room for a busy step's contacts from the start.
    ContactTracker() {
        events_.reserve(64);
        delivering_.reserve(64);
    }
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // A finding of the overlap pass counts as one touching contact.
    void addTouch(Collider2D& a, Collider2D& b);
    void removeTouch(Collider2D& a, Collider2D& b);
    bool isTouching(const Collider2D& a, const Collider2D& b) const;
    // The collider became or stopped being a trigger: its pairs' kind is looked at again.
    void recheck(const Collider2D& collider);

    // Makes the events of the pairs that changed and hands them to the listeners.
    void deliver();

    static std::uint64_t pairKey(const Collider2D& a, const Collider2D& b);

private:
    // A contact as seen from the pair's first collider (the one with the lower id).
    struct Contact {
        Vec2 velocityFirst, velocitySecond;
        Vec2 normal;  // from the first collider towards the second
        std::array<Vec2, 2> points{};
        int pointCount = 0;
    };
    struct Pair {
        Ref<Collider2D> first, second;
        int touches = 0;
        bool delivered = false;  // an enter was delivered and its exit not yet
        bool deliveredTrigger = false;
        bool changed = false;  // listed in changed_
        Contact began, ended;
    };
    struct Event {
        bool enter = false;
        bool trigger = false;
        Ref<Collider2D> first, second;
        Contact contact;
    };

    Pair& pair(Collider2D& a, Collider2D& b);
    void touch(Collider2D& a, Collider2D& b, int change, const Contact* contact);
    void evaluate();
    void send(const Event& event, bool toFirst);

    // Pairs come and go with every touch: their nodes are kept for reuse.
    std::unordered_map<std::uint64_t, Pair, std::hash<std::uint64_t>, std::equal_to<std::uint64_t>,
                       KeptAllocator<std::pair<const std::uint64_t, Pair>>>
        pairs_;
    KeptVector<std::uint64_t> changed_;
    KeptVector<Event> events_;
    KeptVector<Event> delivering_;
};

}  // namespace eng
