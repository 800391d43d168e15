#pragma once
// Tweens: values that move from where they are to an end value over game time, with an
// easing, a delay, loops and callbacks.
//
//   eng::tween::move(obj, {3, 1, 0}, 1.0f).setEase(eng::Ease::Linear).onComplete([&] { ... });
//   eng::tween::rotate(obj, {0, 0, 360}, 0.2f, eng::RotateMode::FastBeyond360)
//       .setRelative().setLoops(-1, eng::LoopType::Incremental);
//   auto seq = eng::tween::sequence(obj);
//   seq.append(eng::tween::rotate(bat, {0, 0, -89}, 0.15f)).appendInterval(0.15f)
//      .appendCallback([&] { shoot(); });
//
// A tween starts from the value its target has when it starts (after its delay). It is
// linked to its target object: when the object goes, the tween ends silently, without
// callbacks. A tween made during a frame first advances in the next frame, so a 0.5 s
// move made at time t is halfway at t + 0.25. Tweens live in a pool that is reused: a
// handle to a tween that has ended reads as inactive and ignores calls.

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

#include "engine/core/math.h"
#include "engine/tween/ease.h"

namespace eng {

class Object;
class TweenSystem;

enum class LoopType {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every other loop runs backwards; each way counts as one loop
    Incremental,  // each loop starts where the last one ended
};

enum class RotateMode {
    Fast,           // each angle the shortest way, never more than half a turn
    FastBeyond360,  // exactly the change asked for, whole turns included
};

// Names for content files.
constexpr auto enumEntries(LoopType) {
    using P = std::pair<std::string_view, LoopType>;
    return std::array{P{"Restart", LoopType::Restart}, P{"Yoyo", LoopType::Yoyo},
                      P{"Incremental", LoopType::Incremental}};
}
constexpr auto enumEntries(RotateMode) {
    using P = std::pair<std::string_view, RotateMode>;
    return std::array{P{"Fast", RotateMode::Fast}, P{"FastBeyond360", RotateMode::FastBeyond360}};
}

class Tween {
public:
    Tween() = default;

    bool isActive() const;
    bool isPlaying() const;

    Tween& setEase(Ease ease);
    Tween& setDelay(float seconds);
    // loops < 0: forever.
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is added to the start value instead of replacing it.
    Tween& setRelative(bool relative = true);
    Tween& onComplete(std::function<void()> callback);
    // After each loop, the last one included.
    Tween& onStepComplete(std::function<void()> callback);

    void pause();
    void play();
    // Ends the tween; with `complete`, first sends it to its end value and calls onComplete.
    void kill(bool complete = false);

    // One loop's length, without the delay.
    float duration() const;
    // Seconds played of the current loop.
    float elapsed() const;
    int completedLoops() const;

    bool operator==(const Tween&) const = default;

protected:
    friend class TweenSystem;
    Tween(TweenSystem* system, std::uint32_t index, std::uint32_t generation)
        : system_(system), index_(index), generation_(generation) {}

    TweenSystem* system_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

// A timeline of tweens and callbacks played as one tween; its parts keep their own easing.
class Sequence : public Tween {
public:
    Sequence() = default;
    // After everything added so far.
    Sequence& append(Tween tween);
    // Together with the last tween appended or inserted.
    Sequence& join(Tween tween);
    // At `seconds` from the start of the sequence.
    Sequence& insert(float seconds, Tween tween);
    Sequence& appendInterval(float seconds);
    Sequence& appendCallback(std::function<void()> callback);
    Sequence& insertCallback(float seconds, std::function<void()> callback);

private:
    friend class TweenSystem;
    using Tween::Tween;
    Sequence& insertAt(float seconds, Tween tween, bool withLast);
};

namespace tween {

// World position; one axis; local position.
Tween move(Object& object, Vec3 end, float seconds);
Tween moveX(Object& object, float end, float seconds);
Tween moveY(Object& object, float end, float seconds);
Tween localMove(Object& object, Vec3 end, float seconds);
Tween scale(Object& object, Vec3 end, float seconds);  // local scale
Tween scale(Object& object, float end, float seconds);
// World and local Euler angles, in degrees.
Tween rotate(Object& object, Vec3 end, float seconds, RotateMode mode = RotateMode::Fast);
Tween localRotate(Object& object, Vec3 end, float seconds, RotateMode mode = RotateMode::Fast);
// Jumps to `end` (world) in `jumps` arcs of height `power`.
Tween jump(Object& object, Vec3 end, float power, int jumps, float seconds);

// Any value through a getter and a setter; linked to `link` when it is given.
Tween to(Object* link, std::function<float()> get, std::function<void(float)> set, float end,
         float seconds);
Tween to(Object* link, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
         float seconds);
Tween to(Object* link, std::function<Color()> get, std::function<void(Color)> set, Color end,
         float seconds);
// The alpha of a colour only.
Tween fade(Object* link, std::function<Color()> get, std::function<void(Color)> set, float end,
           float seconds);

Sequence sequence(Object* link = nullptr);

// Ends every tween and sequence linked to `object`; returns how many.
int kill(Object& object, bool complete = false);

}  // namespace tween
}  // namespace eng
