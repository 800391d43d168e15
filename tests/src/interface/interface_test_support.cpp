#include "interface_test_support.h"

#include <fstream>
#include <sstream>

ENG_COMPONENT(InterfaceTesting::FakeLoadingScreen);

namespace InterfaceTesting {

std::string FlowTest::progress() const {
    std::ifstream in(data_ / "progress.sav");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace InterfaceTesting
