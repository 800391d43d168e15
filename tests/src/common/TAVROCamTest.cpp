// TAVROCam: 16:9 letterboxing, on waking and on every resize.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/platform/event_pump.h"
#include "engine/platform/screen.h"
#include "src/common/TAVROCam.h"

namespace {

using TavroUtils::Common::TAVROCam;

// The camera component is added before any test adds the TAVROCam, because that component picks up
// the camera on its own object as it wakes. Declaration order matters here: the pump and the
// object come from the engine, and the camera from the object.
class TAVROCamTest : public ::testing::Test {
protected:
    eng::Engine engine{eng::EngineOptions{{}, 1}};
    eng::EventPump& pump = engine.addSystem(std::make_unique<eng::EventPump>());
    eng::Object& object = engine.createObject("Main Camera");
    eng::Camera& camera = object.addComponent<eng::Camera>();

    static void expectRect(eng::Rect got, eng::Rect want) {
        EXPECT_NEAR(got.x, want.x, 1e-6f);
        EXPECT_NEAR(got.y, want.y, 1e-6f);
        EXPECT_NEAR(got.width, want.width, 1e-6f);
        EXPECT_NEAR(got.height, want.height, 1e-6f);
    }
};

TEST_F(TAVROCamTest, LetterboxesToSixteenByNine) {
    auto& cam = object.addComponent<TAVROCam>();
    struct Case {
        int w, h;
        eng::Rect viewport;
    };
    // At 1024 wide, 16:9 needs a height of 576, and 576 / 768 = 0.75, which leaves 0.125 above and
    // below. At 1080 high it needs a width of 1920, and 1920 / 2400 = 0.8, which leaves 0.1 on
    // each side.
    for (const Case& c : {Case{1024, 768, {0, (1 - 0.75f) / 2, 1, 0.75f}},  // bars above and below
                          Case{2400, 1080, {0.1f, 0, 0.8f, 1}},             // bars left and right
                          Case{1920, 1080, {0, 0, 1, 1}}}) {
        cam.updateAspect(c.w, c.h);
        expectRect(camera.rect(), c.viewport);
    }
}

TEST_F(TAVROCamTest, WakingTakesTheCameraBecomesInstanceAndFitsTheScreen) {
    // The size has to be set before the component is added, since the viewport is expected to fit
    // right after addComponent, with no frame stepped.
    eng::platform::setScreenSize({1024, 768});
    auto& cam = object.addComponent<TAVROCam>();
    EXPECT_EQ(cam.attachedCamera.get(), &camera);
    EXPECT_EQ(TAVROCam::Instance.get(), &cam);
    expectRect(camera.rect(), {0, 0.125f, 1, 0.75f});
    eng::destroy(object);
    engine.step(0.02f);
    EXPECT_EQ(TAVROCam::Instance.get(), nullptr);
}

TEST_F(TAVROCamTest, EveryResizeLetterboxesAgain) {
    object.addComponent<TAVROCam>();
    // No frame is stepped between raising the event and reading the viewport, so the handler must
    // run within raise.
    pump.resized.raise(2400, 1080);
    expectRect(camera.rect(), {0.1f, 0, 0.8f, 1});
    pump.resized.raise(1024, 768);
    expectRect(camera.rect(), {0, 0.125f, 1, 0.75f});
}

TEST_F(TAVROCamTest, MousePositionIsThePointersScreenPosition) {
    auto& cam = object.addComponent<TAVROCam>();
    pump.inject(eng::InputEvent::pointerMove({300, 200}));
    // The injected move is taken up by the step; z stays 0.
    engine.step(0.02f);
    EXPECT_EQ(cam.mousePosition(), (eng::Vec3{300, 200, 0}));
}

}  // namespace
