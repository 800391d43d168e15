#pragma once
// The cube popper's winning taps, level by level (the blocks' names, in order), shared by
// its scripted win and its own test, which plays every level by them.

#include <string>
#include <vector>

namespace tavro_test::cap6game5 {

const std::vector<std::vector<std::string>>& winningTaps();

}  // namespace tavro_test::cap6game5
