// The pixels a recorded command may touch, for boxes far outside any screen: a box scaled
// without bound, or with a coordinate that is not a number, still gives bounds within the
// target (and no arithmetic overflow under the sanitizers).

#include <gtest/gtest.h>

#include <limits>

#include "engine/render/draw_commands.h"

namespace {

TEST(DrawCommandsBounds, HugeAndNotANumberBoxesStayWithinTheTarget) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* kind;
        SDL_FRect box;
    } cases[] = {
        {"beyond int", {-3e9f, -3e9f, 6e9f, 6e9f}},
        {"lowest int", {-2147483648.0f, 0, 10, 10}},
        {"infinite", {-inf, -inf, inf, inf}},
        {"not a number", {nan, nan, nan, nan}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        eng::DrawCommands commands;
        commands.begin(1280, 720);
        commands.fill(c.box, {255, 0, 0, 255}, SDL_BLENDMODE_BLEND);
        ASSERT_EQ(commands.commands().size(), 1u);
        const SDL_Rect b = commands.commands()[0].bounds;
        EXPECT_GE(b.x, 0);
        EXPECT_GE(b.y, 0);
        EXPECT_GE(b.w, 0);
        EXPECT_GE(b.h, 0);
        EXPECT_LE(b.x + b.w, 1280);
        EXPECT_LE(b.y + b.h, 720);
    }
    eng::DrawCommands commands;
    commands.begin(1280, 720);
    commands.fill({10.5f, 20.25f, 30, 40}, {255, 0, 0, 255}, SDL_BLENDMODE_BLEND);
    const SDL_Rect b = commands.commands()[0].bounds;
    // The ordinary box: its whole pixels and one to spare on each side.
    EXPECT_EQ(b.x, 9);
    EXPECT_EQ(b.y, 19);
    EXPECT_EQ(b.x + b.w, 42);
    EXPECT_EQ(b.y + b.h, 62);
}

}  // namespace
