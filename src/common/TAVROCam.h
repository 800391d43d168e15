#pragma once
// The camera adapter on the main camera (one per scene): letterboxes the camera to 16:9
// when it wakes and, in a window, on every resize, and gives the pointer's screen
// position to the code that turns taps into world points.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/render/camera.h"

namespace TavroUtils::Common {

class TAVROCam : public eng::Component {
public:
    eng::Ref<eng::Camera> attachedCamera;
    float targetaspect = 16.0f / 9.0f;
    bool levelLoadRequested = false;

    // The adapter initialised last.
    static eng::Ref<TAVROCam> Instance;

    // Letterboxes to the current screen size.
    void updateAspect();
    // Letterboxes a screen of sWidth x sHeight pixels to `targetaspect`: bars above and
    // below a narrower screen, left and right of a wider one.
    void updateAspect(int sWidth, int sHeight);

    // The pointer's position in screen pixels (origin bottom-left).
    eng::Vec3 mousePosition() const;

    static void describe(eng::Describe<TAVROCam>& d) {
        d.field("targetaspect", &TAVROCam::targetaspect)
            .field("levelLoadRequested", &TAVROCam::levelLoadRequested);
    }

protected:
    void awake() override;
};

}  // namespace TavroUtils::Common
