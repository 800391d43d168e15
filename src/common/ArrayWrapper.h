#pragma once
// Holds one array, so that an array of arrays can be authored and stored as a field.

#include <vector>

namespace TavroUtils::Common {

template <class T>
class ArrayWrapper {
public:
    std::vector<T> Items;
};

}  // namespace TavroUtils::Common
