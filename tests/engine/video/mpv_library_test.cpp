// libmpv is opened at run time: what a book on a machine without it, or with a library of
// that name that is not libmpv, is told.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/video/mpv_library.h"

namespace {

using testing::HasSubstr;

TEST(MpvLibrary, OpensTheSystemsLibraryWithEveryFunction) {
    std::string error;
    const eng::MpvLibrary* lib = eng::mpvLibrary(error);
    ASSERT_NE(lib, nullptr) << error;
    mpv_handle* mpv = lib->create();
    ASSERT_NE(mpv, nullptr);
    lib->terminateDestroy(mpv);
}

TEST(MpvLibrary, ALibraryThatIsMissingOrIsNotLibmpvIsReportedByName) {
    struct Case {
        const char* file;
        const char* said;
    } cases[] = {
        {"libmpv-not-installed.so.9", "cannot open libmpv-not-installed.so.9"},
        {"libm.so.6", "libmpv has no function mpv_create"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(eng::openMpvLibrary(c.file, error), nullptr) << c.file;
        EXPECT_THAT(error, HasSubstr(c.said));
    }
}

}  // namespace
