// Camera conversions between screen and world, and the black bars outside a viewport.

#include "tests/engine/render/render_fixture.h"

namespace {

using namespace tavro_test;

class CameraTest : public RenderFixture {};

void expectNear(eng::Vec3 a, eng::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(CameraTest, FullScreenConversions) {
    eng::Camera& cam = addCamera({2, 1, -10}, 5);
    EXPECT_FLOAT_EQ(cam.pixelsPerUnit(), 10);
    EXPECT_FLOAT_EQ(cam.aspect(), 2);
    expectNear(cam.screenToWorldPoint({100, 50, 10}), {2, 1, 0});
    expectNear(cam.screenToWorldPoint({0, 0, 0}), {-8, -4, -10});
    expectNear(cam.worldToScreenPoint({12, 6, 0}), {200, 100, 10});
    const eng::Ray ray = cam.screenPointToRay({150, 75});
    expectNear(ray.origin, {7, 3.5f, -10});
    expectNear(ray.direction, {0, 0, 1});
}

TEST_F(CameraTest, ViewportConversionsAndBars) {
    eng::Camera& cam = addCamera({0, 0, -10}, 5);
    cam.setRect({0.1f, 0, 0.8f, 1});  // 20-pixel bars left and right
    const eng::Rect px = cam.pixelRect();
    EXPECT_FLOAT_EQ(px.x, 20);
    EXPECT_FLOAT_EQ(px.width, 160);
    EXPECT_FLOAT_EQ(cam.aspect(), 1.6f);
    // The viewport's centre shows the camera's position; its left edge is 8 units away.
    expectNear(cam.screenToWorldPoint({100, 50, 0}), {0, 0, -10});
    expectNear(cam.screenToWorldPoint({20, 50, 0}), {-8, 0, -10});
    for (eng::Vec3 w : {eng::Vec3{3, -2, 0}, eng::Vec3{-7.5f, 4, 0}})
        expectNear(cam.screenToWorldPoint(cam.worldToScreenPoint(w)), w);

    // A sprite reaching past the viewport is cut at its edge; the bars stay black.
    square("Wide", "sprites/red.svg", {0, 0}, "Default", 0, nullptr, 20);
    frame();
    EXPECT_PIXEL(10, 50, BLACK);
    EXPECT_PIXEL(190, 50, BLACK);
    EXPECT_PIXEL(21, 50, RED);
    EXPECT_PIXEL(178, 50, RED);

    cam.setRect({0, 0.25f, 1, 0.5f});  // bars above and below
    frame();
    EXPECT_PIXEL(100, 10, BLACK);
    EXPECT_PIXEL(100, 90, BLACK);
    EXPECT_PIXEL(100, 50, RED);
}

TEST_F(CameraTest, MainCameraIsTheOneNamedSo) {
    eng::Object& other = engine.createObject("Side Camera");
    other.addComponent<eng::Camera>();
    eng::Camera& main = addCamera();
    EXPECT_EQ(eng::Camera::main(), &main);
    main.setEnabled(false);
    EXPECT_EQ(eng::Camera::main(), other.getComponent<eng::Camera>());
}

TEST_F(CameraTest, NoCameraDrawsBlack) {
    square("A", "sprites/red.svg", {0, 0});
    frame();
    EXPECT_PIXEL(100, 50, BLACK);
}

}  // namespace
