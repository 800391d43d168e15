#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/static_reset.h"

namespace {
// Every test starts from fresh process state: the book's statics are reset before each.
class ResetStatics : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { eng::resetStatics(); }
};
}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Before the log goes quiet: the line says which types share a name.
    if (!eng::reportClashes()) return 1;
    // Tests read the log through LogCapture; printing every line would drown the report.
    eng::log::setPrintToStdout(false);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetStatics);
    return RUN_ALL_TESTS();
}
