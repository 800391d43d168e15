#pragma once
// Turns its object about its own z axis by `rotateSpeed` degrees a second of game time.
// SpinnerRotate and RotateController are this with their own default speeds.

#include "engine/core/component.h"
#include "engine/core/registry.h"

class ZRotator : public eng::Component {
public:
    float rotateSpeed;

    static void describe(eng::Describe<ZRotator>& d) {
        d.field("rotateSpeed", &ZRotator::rotateSpeed);
    }

protected:
    explicit ZRotator(float speed) : rotateSpeed(speed) {}
    void update() override;
};
