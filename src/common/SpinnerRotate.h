#pragma once
// Spins its object about z, 50 degrees a second unless set otherwise.

#include "src/common/ZRotator.h"

class SpinnerRotate : public ZRotator {
public:
    SpinnerRotate() : ZRotator(50) {}
    static void describe(eng::Describe<SpinnerRotate>& d) { d.base<ZRotator>(); }
};
