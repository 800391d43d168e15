/*
 * Keeps the camera's picture at a fixed aspect ratio by shrinking its viewport rectangle. Waking
 * finds the camera on the same object, which must come before the first sizing, then subscribes to
 * resizes that run the same calculation.
 */
#include "src/common/TAVROCam.h"

#include "engine/core/engine.h"
#include "engine/core/static_reset.h"
#include "engine/input/input.h"
#include "engine/platform/event_pump.h"
#include "engine/platform/screen.h"

namespace TavroUtils::Common {

ENG_COMPONENT(TAVROCam);

eng::Ref<TAVROCam> TAVROCam::Instance;
ENG_STATIC_RESET([] { TAVROCam::Instance.reset(); });

void TAVROCam::awake() {
    attachedCamera = object().getComponent<eng::Camera>();
    Instance = this;
    updateAspect();
    // The pointer is read from the engine's input, made now so it sees this frame on.
    eng::Input::of(engine());
    // Without an event pump the size set above simply stays. The cast selects the overload that
    // takes the new width and height.
    if (auto* pump = engine().system<eng::EventPump>())
        pump->resized.add(this, static_cast<void (TAVROCam::*)(int, int)>(&TAVROCam::updateAspect));
}

void TAVROCam::updateAspect() {
    const eng::platform::ScreenSize s = eng::platform::screenSize();
    updateAspect(s.width, s.height);
}

void TAVROCam::updateAspect(int sWidth, int sHeight) {
    eng::Camera* cam = attachedCamera.get();
    if (!cam || sHeight <= 0) return;
    // 1024x768 gives s = 0.75: full width, height 0.75, starting at 0.125. 2560x1080 gives about
    // 1.33: full height, width 0.75, starting at 0.125.
    const float s = (static_cast<float>(sWidth) / static_cast<float>(sHeight)) / targetaspect;
    if (s < 1) {
        cam->setRect({0, (1 - s) / 2, 1, s});
    } else {
        const float w = 1 / s;
        cam->setRect({(1 - w) / 2, 0, w, 1});
    }
}

eng::Vec3 TAVROCam::mousePosition() const {
    return eng::Input::of(engine()).pointerPosition();
}

}  // namespace TavroUtils::Common
