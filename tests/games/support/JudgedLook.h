#pragma once
// Whether a judged piece was seen judged: while its look runs, a wrong piece shakes (its
// place leaves the piece's own) and flashes red, a right one swells (its size leaves its
// own) and flashes green; the piece's own place, size and colours are those it shows once
// the look has ended. Fed one frame at a time, so that it can watch from inside a scripted
// game as well as after a tap.
//
//   JudgedLook watch(script(), Verdict::Wrong);
//   ... frames, each followed by watch.frame() ...
//   EXPECT_TRUE(watch.seen());

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"
#include "src/interface/MainGameScript.h"
#include "src/interface/PieceJudgement.h"

namespace tavro_test {

class JudgedLook {
public:
    // Watches the first piece `game` judges `verdict` after this moment; a game that is
    // gone (its scene left) judges nothing more.
    JudgedLook(TavroUtils::Interface::MainGameScript& game, TavroUtils::Interface::Verdict verdict);

    // After each frame of the game.
    void frame();
    // True once the piece's look has ended (or the piece is gone).
    bool done() const { return done_; }
    // Judged, and seen so; a piece taken off the screen while its look ran counts as seen,
    // since nothing is left to look at.
    ::testing::AssertionResult seen() const;

private:
    struct Look {
        std::vector<eng::Color> colors;
        eng::Vec3 position, scale;
    };
    static Look lookOf(const eng::Object& piece);

    eng::Ref<TavroUtils::Interface::MainGameScript> game_;
    TavroUtils::Interface::Verdict verdict_;
    int judgedBefore_;
    eng::Ref<eng::Object> piece_;
    std::string path_;
    bool found_ = false, gone_ = false, done_ = false;
    int frames_ = 0;
    std::vector<Look> during_;
    Look own_;
};

}  // namespace tavro_test
