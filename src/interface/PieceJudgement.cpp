#include "src/interface/PieceJudgement.h"

#include <cmath>
#include <numbers>

namespace TavroUtils::Interface {

namespace {

constexpr float SHAKE = 0.16f;  // world units each way
constexpr float SWELL = 0.18f;  // of the piece's size

// How strong the flash is at `t` of its time: quickly on, held, then off.
float flash(float t) {
    if (t <= 0 || t >= 1) return 0;
    return std::fmin(1.0f, std::fmin(t / 0.15f, (1 - t) / 0.3f));
}

}  // namespace

PieceJudgement::~PieceJudgement() {
    for (Tint& t : tints_) t.tween.kill();
    for (Motion& m : motions_) m.tween.kill();
}

// A colour the game gave the sprite meanwhile is its colour from then on.
void PieceJudgement::Tint::apply(float t) {
    if (!sprite) return;
    eng::Color c = sprite->color();
    if (c.r != shown.r || c.g != shown.g || c.b != shown.b) base = c;
    const float k = flash(t);
    c.r = base.r * (1 + (towards.r - 1) * k);
    c.g = base.g * (1 + (towards.g - 1) * k);
    c.b = base.b * (1 + (towards.b - 1) * k);
    sprite->setColor(c);
    shown = c;
}

// A place or size the game gave the piece meanwhile is where it is from then on.
void PieceJudgement::Motion::apply(float t) {
    if (!piece) return;
    const float pi = std::numbers::pi_v<float>;
    eng::Transform& at = piece->transform();
    const eng::Vec3 now = verdict == Verdict::Wrong ? at.position() : at.localScale();
    if (!(now == shown)) home = now;
    if (verdict == Verdict::Wrong) {
        const float dx = t >= 1 ? 0 : SHAKE * std::sin(6 * pi * t) * (1 - t);
        shown = home + eng::Vec3{dx, 0, 0};
        at.setPosition(shown);
    } else {
        const float swell = t >= 1 ? 1 : 1 + SWELL * std::sin(pi * t);
        shown = home * swell;
        at.setLocalScale(shown);
    }
    // Written back as the transform keeps them, so that the next look compares alike.
    shown = verdict == Verdict::Wrong ? at.position() : at.localScale();
}

// The slot already showing `target` (`same` tells), else a free one, else the oldest,
// whose look is ended first. Its tween is ended either way.
template <class Slot, std::size_t N>
Slot& PieceJudgement::slotFor(std::array<Slot, N>& slots, const void* target, bool& same) {
    Slot* pick = nullptr;
    for (Slot& s : slots)
        if (s.tween.isActive() && s.target() == target) pick = &s;
    same = pick != nullptr;
    if (!pick)
        for (Slot& s : slots)
            if (!s.tween.isActive() && (!pick || s.age < pick->age)) pick = &s;
    if (!pick) {
        pick = &slots[0];
        for (Slot& s : slots)
            if (s.age < pick->age) pick = &s;
        pick->apply(1);
    }
    pick->tween.kill();
    pick->age = ++clock_;
    return *pick;
}

void PieceJudgement::tint(eng::SpriteRenderer& sprite, eng::Color towards) {
    bool same = false;
    Tint& slot = slotFor(tints_, &sprite, same);
    // A slot that was showing this sprite keeps the colours from before its flash.
    if (!same) {
        slot.sprite = &sprite;
        slot.base = slot.shown = sprite.color();
    }
    slot.towards = towards;
    Tint* s = &slot;
    slot.tween =
        eng::tween::to(
            &sprite.object(), [] { return 0.0f; }, [s](float t) { s->apply(t); }, 1.0f, SECONDS)
            .setEase(eng::Ease::Linear);
}

void PieceJudgement::move(eng::Object& piece, Verdict verdict) {
    bool same = false;
    Motion& slot = slotFor(motions_, &piece, same);
    if (same) slot.apply(1);
    slot.piece = &piece;
    slot.verdict = verdict;
    slot.home = slot.shown =
        verdict == Verdict::Wrong ? piece.transform().position() : piece.transform().localScale();
    Motion* s = &slot;
    slot.tween = eng::tween::to(
                     &piece, [] { return 0.0f; }, [s](float t) { s->apply(t); }, 1.0f, SECONDS)
                     .setEase(eng::Ease::Linear);
}

void PieceJudgement::show(eng::Object& piece, Verdict verdict) {
    last_ = &piece;
    lastVerdict_ = verdict;
    ++judged_;
    const eng::Color towards = verdict == Verdict::Wrong ? RED : GREEN;
    piece.forEachInChildren<eng::SpriteRenderer>(
        [&](eng::SpriteRenderer& sprite) { tint(sprite, towards); });
    move(piece, verdict);
}

}  // namespace TavroUtils::Interface
