// NoCollider switches its object's 2D colliders off once, when it is first enabled.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "src/data/NoCollider.h"

TEST(NoCollider, SwitchesOffEveryColliderOfItsObjectWhenFirstEnabled) {
    eng::Engine engine;
    eng::Object& o = engine.createObject("Picture");
    auto& box = o.addComponent<eng::BoxCollider2D>();
    auto& circle = o.addComponent<eng::CircleCollider2D>();
    auto& other = engine.createObject("Other").addComponent<eng::BoxCollider2D>();
    // Added last, so that both colliders are already there: adding the component enables it at
    // once, without an engine step.
    auto& no = o.addComponent<TavroUtils::Interface::Android::NoCollider>();
    EXPECT_FALSE(box.enabled());
    EXPECT_FALSE(circle.enabled());
    EXPECT_TRUE(other.enabled());
    // Switched back on by hand, so that a second switching off would show after NoCollider is
    // disabled and enabled again.
    box.setEnabled(true);
    no.setEnabled(false);
    no.setEnabled(true);
    EXPECT_TRUE(box.enabled()) << "only the first enabling";
}
