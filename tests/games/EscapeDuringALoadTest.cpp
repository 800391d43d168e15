// Escape closes a game, and Escape pressed again while the loading screen covers the way to
// the chapter page is never seen: it neither takes the child on to the menu nor, pressed
// again there, quits the book.

#include "engine/input/key_code.h"
#include "tests/games/support/GameFixture.h"

namespace tavro_test {
namespace {

class EscapeDuringALoad : public GameFixture {
protected:
    EscapeDuringALoad() : GameFixture("cap1game1", Content::Book) {}
};

TEST_F(EscapeDuringALoad, KeysPressedWhileTheLoadingScreenCoversAreNeverSeen) {
    const int escape = static_cast<int>(eng::KeyCode::Escape);
    auto covered = [&] { return engine().findObject("LoadingScreen") != nullptr; };
    // Escape, then Escape held down by a hurried finger until the screen is uncovered.
    auto escapeAndHurry = [&] {
        hand().key(escape);
        ASSERT_TRUE(covered());
        int pressed = 0;
        for (; covered() && pressed < 400; ++pressed) hand().key(escape);
        ASSERT_FALSE(covered());
        EXPECT_GT(pressed, 3);
        run(1);
    };
    ASSERT_NO_FATAL_FAILURE(escapeAndHurry());
    EXPECT_EQ(engine().activeSceneName(), "Interface_Capitol");
    ASSERT_NO_FATAL_FAILURE(escapeAndHurry());
    EXPECT_EQ(engine().activeSceneName(), "Interface");
    // Headless, the book says where it would have quit.
    EXPECT_FALSE(log.contains(eng::LogLevel::Info, "Would quit the app"));
}

}  // namespace
}  // namespace tavro_test
