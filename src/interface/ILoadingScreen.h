#pragma once
// A loading screen: fades in over the old scene, and out over the new one once its load
// operation is done. FadeDone carries state 1 when it covers the display, 0 when it has
// faded out.

#include "engine/core/async_operation.h"
#include "engine/core/event.h"

namespace TavroUtils::Interface {

class ILoadingScreen {
public:
    virtual ~ILoadingScreen() = default;
    eng::Event<void(ILoadingScreen&, int)> FadeDone;
    virtual void startFadeIn() = 0;
    virtual void startFadeOut(eng::AsyncOperation load) = 0;
    virtual float getDuration() const = 0;
};

}  // namespace TavroUtils::Interface
