// Placement operations, spinners and get-or-add.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "src/common/ObjectController.h"
#include "src/common/ObjectExtension.h"
#include "src/common/PlacementExtension.h"
#include "src/common/RotateController.h"
#include "src/common/SpinnerRotate.h"

namespace {

// The engine is declared before the two objects because members are initialised in declaration
// order and both initialisers call it. Each test gets a fresh engine, so positions, parents and
// components do not carry over.
class Motion : public ::testing::Test {
protected:
    eng::Engine engine{eng::EngineOptions{{}, 1}};
    eng::Object& a = engine.createObject("A");
    eng::Object& b = engine.createObject("B");
};

TEST_F(Motion, LookAt2DPointsTheXAxisAtTheTarget) {
    a.transform().setPosition({1, 1, 0});
    struct Case {
        eng::Vec3 target;
        float angle;
    };
    // Angles run counter-clockwise from the X axis in 0 to 360. From (1, 1), the target (-1, -1)
    // lies at offset (-2, -2), which is 225 rather than -135; (2, 0) lies at (1, -1), which gives
    // 315.
    for (const Case& c :
         {Case{{3, 1, 0}, 0}, Case{{1, 4, 0}, 90}, Case{{-1, -1, 0}, 225}, Case{{2, 0, 0}, 315}}) {
        b.transform().setPosition(c.target);
        EXPECT_NEAR(PlacementExtension::GetLookRotaion2D(a.transform(), b.transform()).z, c.angle,
                    1e-3f);
        PlacementExtension::LookAt2D(a.transform(), c.target);
        EXPECT_NEAR(PlacementExtension::get2DRotation(a.transform()), c.angle, 1e-3f);
        const eng::Vec3 right = a.transform().right();
        const eng::Vec3 toward = c.target - a.transform().position();
        // A zero cross product also holds for the opposite direction, so it is the angle check
        // above that rules out pointing away from the target.
        EXPECT_NEAR(right.x * toward.y - right.y * toward.x, 0, 1e-4f);  // parallel
    }
}

TEST_F(Motion, TwoDRotationKeepsTheOtherAxes) {
    a.transform().setEulerAngles({10, 20, 30});
    PlacementExtension::set2DRotation(a.transform(), 75);
    const eng::Vec3 e = a.transform().eulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-3f);
    EXPECT_NEAR(e.y, 20, 1e-3f);
    EXPECT_NEAR(e.z, 75, 1e-3f);

    // The parent is already turned by the lines above, so the local angle read back here is not
    // simply the world angle.
    b.setParent(&a, false);
    PlacementExtension::setLocal2DRotation(b.transform(), 15);
    EXPECT_NEAR(b.transform().localEulerAngles().z, 15, 1e-3f);
}

TEST_F(Motion, SetXAndSetYMoveInTheWorld) {
    b.setParent(&a);
    // The parent moves away from the origin first, so local and world coordinates differ. Writing
    // 2 and -3 as local values would put the child at (7, 2) instead of (2, -3).
    a.transform().setPosition({5, 5, 0});
    PlacementExtension::setX(b.transform(), 2);
    PlacementExtension::setY(b.transform(), -3);
    EXPECT_EQ(b.transform().position(), (eng::Vec3{2, -3, 0}));
}

TEST_F(Motion, ChildrenAsObjectsInOrder) {
    // This object is created directly under the parent before the other one is attached, so it
    // comes first even though the other was created earlier.
    eng::Object& c = engine.createObject("C", &a);
    b.setParent(&a);
    EXPECT_EQ(PlacementExtension::GetChildrenAsObjects(a.transform()),
              (std::vector<eng::Object*>{&c, &b}));
}

TEST_F(Motion, SpinnersTurnByTheirSpeedEachSecond) {
    auto& spinner = a.addComponent<SpinnerRotate>();
    auto& slow = b.addComponent<RotateController>();
    EXPECT_FLOAT_EQ(spinner.rotateSpeed, 50);
    EXPECT_FLOAT_EQ(slow.rotateSpeed, 10);
    // Ten frames of 0.05 s make 0.5 s, so 50 degrees per second gives 25 and 10 gives 5.
    for (int i = 0; i < 10; ++i) engine.step(0.05f);  // half a second
    EXPECT_NEAR(a.transform().eulerAngles().z, 25, 1e-2f);
    EXPECT_NEAR(b.transform().eulerAngles().z, 5, 1e-2f);
}

TEST_F(Motion, GetOrAddComponentNeverMakesASecond) {
    ObjectController& first = ObjectExtension::GetOrAddComponent<ObjectController>(a);
    first.x = 3;
    // Comparing addresses shows that the second call returned the existing component and not an
    // equal copy.
    EXPECT_EQ(&ObjectExtension::GetOrAddComponent<ObjectController>(a), &first);
    EXPECT_EQ(a.getComponents<ObjectController>().size(), 1u);
}

}  // namespace
