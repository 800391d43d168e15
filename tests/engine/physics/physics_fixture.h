#pragma once
// A small world for the physics tests: an engine, helpers that build bodies and colliders,
// and a component that writes down every contact its object hears.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace phystest {

// Lines such as "CollisionEnter Ground" in the order they arrive, with the frame.
class ContactLog : public eng::Component, public eng::ContactListener2D {
public:
    std::vector<std::string> lines;
    // Also written as "Object: line", to outlive the component.
    std::vector<std::string>* journal = nullptr;
    eng::Collision2D lastCollision;
    // Whether, at each delivery, the object stood where its body is: placements are
    // written back before contacts are delivered.
    std::vector<bool> placedAsBody;

    void onTriggerEnter2D(eng::Collider2D& other) override { note("TriggerEnter", other); }
    void onTriggerExit2D(eng::Collider2D& other) override { note("TriggerExit", other); }
    void onCollisionEnter2D(const eng::Collision2D& c) override {
        lastCollision = c;
        note("CollisionEnter", *c.collider);
    }
    void onCollisionExit2D(const eng::Collision2D& c) override {
        note("CollisionExit", *c.collider);
    }

private:
    void note(const char* what, eng::Collider2D& other) {
        lines.push_back(std::string(what) + " " + other.object().name());
        if (journal) journal->push_back(object().name() + ": " + lines.back());
        if (auto* rb = object().getComponent<eng::Rigidbody2D>())
            placedAsBody.push_back(transform().position().xy() == rb->position());
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    eng::Engine engine{eng::EngineOptions{
        .contentRoot = TAVRO_TEST_DIR "/engine/physics/fixtures/content", .randomSeed = 1}};

    eng::Object& object(const std::string& name, eng::Vec2 position,
                        eng::Object* parent = nullptr) {
        eng::Object& o = engine.createObject(name, parent);
        o.transform().setPosition(position);
        return o;
    }
    // A box collider without a body: static where its object is.
    eng::BoxCollider2D& staticBox(const std::string& name, eng::Vec2 position, eng::Vec2 size,
                                  bool trigger = false) {
        auto& box = object(name, position).addComponent<eng::BoxCollider2D>();
        box.setSize(size);
        box.setTrigger(trigger);
        return box;
    }
    eng::Rigidbody2D& body(const std::string& name, eng::Vec2 position, eng::RigidbodyType2D type,
                           eng::Vec2 boxSize = {1, 1}, bool trigger = false) {
        eng::Object& o = object(name, position);
        auto& rb = o.addComponent<eng::Rigidbody2D>();
        rb.setBodyType(type);
        auto& box = o.addComponent<eng::BoxCollider2D>();
        box.setSize(boxSize);
        box.setTrigger(trigger);
        return rb;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.step(eng::GameTime::FIXED_DELTA);
    }
    eng::PhysicsWorld& world() { return eng::PhysicsWorld::of(engine); }
};

}  // namespace phystest
