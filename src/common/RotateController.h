#pragma once
// Turns its object about z, 10 degrees a second unless set otherwise.

#include "src/common/ZRotator.h"

class RotateController : public ZRotator {
public:
    RotateController() : ZRotator(10) {}
    static void describe(eng::Describe<RotateController>& d) { d.base<ZRotator>(); }
};
