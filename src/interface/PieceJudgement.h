#pragma once
// How a judged piece looks for a moment: a wrong one shakes sideways and flashes the book's
// red, a right one swells a little and flashes green. The flash multiplies the colour of
// every shown sprite of the piece and leaves its alpha alone, so that fades of the game go
// on under it; a colour, place or size that the game gives the piece meanwhile is taken as
// the piece's own, so that its moves go on too. Each look ends on the piece's own.
//
// The looks run on tweens whose calls hold one pointer into fixed slots: judging allocates
// nothing. A piece judged again while its look runs starts the new look from its own
// colours and place.

#include <array>
#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"

namespace TavroUtils::Interface {

enum class Verdict { Right, Wrong };

class PieceJudgement {
public:
    // The colours of the book: the red of the hearts and a leaf green.
    static constexpr eng::Color RED{0.898f, 0.224f, 0.208f, 1};
    static constexpr eng::Color GREEN{0.263f, 0.627f, 0.278f, 1};
    static constexpr float SECONDS = 0.6f;

    PieceJudgement() = default;
    PieceJudgement(const PieceJudgement&) = delete;
    PieceJudgement& operator=(const PieceJudgement&) = delete;
    ~PieceJudgement();

    void show(eng::Object& piece, Verdict verdict);

    // The piece judged last (empty once it is gone), its verdict and how many were judged.
    eng::Object* lastPiece() const { return last_.get(); }
    Verdict lastVerdict() const { return lastVerdict_; }
    int judged() const { return judged_; }

private:
    struct Tint {
        eng::Ref<eng::SpriteRenderer> sprite;
        eng::Color base;  // the sprite's colour without the flash
        eng::Color shown;
        eng::Color towards;
        eng::Tween tween;
        std::uint32_t age = 0;
        void apply(float t);
        const void* target() const { return sprite.get(); }
    };
    struct Motion {
        eng::Ref<eng::Object> piece;
        Verdict verdict = Verdict::Right;
        // The piece's place (a shake) or size (a swell) without the look, and with it.
        eng::Vec3 home;
        eng::Vec3 shown;
        eng::Tween tween;
        std::uint32_t age = 0;
        void apply(float t);
        const void* target() const { return piece.get(); }
    };

    void tint(eng::SpriteRenderer& sprite, eng::Color towards);
    void move(eng::Object& piece, Verdict verdict);
    template <class Slot, std::size_t N>
    Slot& slotFor(std::array<Slot, N>& slots, const void* target, bool& same);

    std::array<Tint, 32> tints_;
    std::array<Motion, 8> motions_;
    std::uint32_t clock_ = 0;
    eng::Ref<eng::Object> last_;
    Verdict lastVerdict_ = Verdict::Right;
    int judged_ = 0;
};

}  // namespace TavroUtils::Interface
