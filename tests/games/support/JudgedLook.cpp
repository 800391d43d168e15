/*
 * Records how a judged piece looks frame after frame, then tells whether it visibly reacted. The
 * frame method waits for the judgement count to rise with the wanted verdict, samples the piece
 * for LOOK_FRAMES frames and takes one more sample as its look at rest. The seen method compares
 * the earlier samples with that last one, so a full answer needs the watch to have ended.
 */
#include "tests/games/support/JudgedLook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "tests/games/play/GameHand.h"

namespace tavro_test {

using TavroUtils::Interface::PieceJudgement;
using TavroUtils::Interface::Verdict;

namespace {

// The look lasts PieceJudgement::SECONDS; the frames of a test are 1/32 s or longer.
constexpr int LOOK_FRAMES = 24;

float distance(eng::Vec3 a, eng::Vec3 b) {
    return (a - b).length();
}

}  // namespace

JudgedLook::JudgedLook(TavroUtils::Interface::MainGameScript& game, Verdict verdict)
    : game_(&game), verdict_(verdict), judgedBefore_(game.judgement().judged()) {}

JudgedLook::Look JudgedLook::lookOf(const eng::Object& piece) {
    Look look{{}, piece.transform().position(), piece.transform().lossyScale()};
    piece.forEachInChildren<eng::SpriteRenderer>(
        [&](const eng::SpriteRenderer& s) { look.colors.push_back(s.color()); });
    return look;
}

void JudgedLook::frame() {
    if (done_) return;
    if (!found_) {
        if (!game_) return;
        const PieceJudgement& judgement = game_->judgement();
        // If two pieces are judged between two frames, only the last verdict and piece can be read
        // here, so the earlier one is passed over.
        if (judgement.judged() <= judgedBefore_) return;
        judgedBefore_ = judgement.judged();
        if (judgement.lastVerdict() != verdict_) return;
        found_ = true;
        piece_ = judgement.lastPiece();
        path_ = piece_ ? pathOf(*piece_) : "the piece";
    }
    if (!piece_ || !piece_->activeInHierarchy()) {
        gone_ = done_ = true;
        return;
    }
    // The frame that finds the judgement already gives the first sample; at 1/32 s the 24 samples
    // cover 0.75 s, and the 25th frame fills own_.
    if (++frames_ <= LOOK_FRAMES) {
        during_.push_back(lookOf(*piece_));
        return;
    }
    own_ = lookOf(*piece_);
    done_ = true;
}

::testing::AssertionResult JudgedLook::seen() const {
    const bool wrong = verdict_ == Verdict::Wrong;
    if (!found_)
        return ::testing::AssertionFailure()
               << "no piece was judged " << (wrong ? "wrong" : "right");
    // Tested ahead of the comparison because a piece taken off never filled own_.
    if (gone_) return ::testing::AssertionSuccess() << path_ << " was taken off";
    if (!done_)
        return ::testing::AssertionFailure() << path_ << ": its look was not watched to its end";
    bool tinted = false, moved = false;
    for (const Look& now : during_) {
        moved = moved || (wrong ? distance(now.position, own_.position) > 0.01f
                                : distance(now.scale, own_.scale) > 0.01f);
        for (std::size_t k = 0; k < now.colors.size() && k < own_.colors.size(); ++k) {
            // Red keeps the red of the piece and takes the rest; green takes the red.
            const float kept = wrong ? now.colors[k].g : now.colors[k].r;
            const float base = wrong ? own_.colors[k].g : own_.colors[k].r;
            // For a wrong piece whose green is 0.8 at rest, one sample below 0.48 is enough; a
            // channel at 0.2 or less is left out.
            tinted = tinted || (base > 0.2f && kept < 0.6f * base);
        }
    }
    if (!tinted) return ::testing::AssertionFailure() << path_ << " did not flash";
    if (!moved)
        return ::testing::AssertionFailure()
               << path_ << (wrong ? " did not shake" : " did not swell");
    return ::testing::AssertionSuccess();
}

}  // namespace tavro_test
