#pragma once
// A screen mode: size in pixels and refresh rate in hertz (0 when not known).

namespace eng {

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;

    bool operator==(const Resolution&) const = default;
};

}  // namespace eng
