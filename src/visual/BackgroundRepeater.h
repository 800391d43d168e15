#pragma once
// A repeating background that scrolls left at `scrollSpeed` units a second from where it
// started, jumping back every `tileSizeZ` units.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace TavroUtils::Visual {

class BackgroundRepeater : public eng::Component {
public:
    float scrollSpeed = 1;
    float tileSizeZ = 10;

    static void describe(eng::Describe<BackgroundRepeater>& d) {
        d.field("scrollSpeed", &BackgroundRepeater::scrollSpeed)
            .field("tileSizeZ", &BackgroundRepeater::tileSizeZ);
    }

protected:
    void start() override;
    void update() override;

private:
    eng::Vec3 startPosition;
};

}  // namespace TavroUtils::Visual
