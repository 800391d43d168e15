#pragma once
// A pair of values, set when it is made.

#include <utility>

namespace TavroUtils::Common {

template <class T1, class T2>
class Tuple {
public:
    Tuple(T1 first, T2 second) : First(std::move(first)), Second(std::move(second)) {}

    T1 First;
    T2 Second;
};

}  // namespace TavroUtils::Common
