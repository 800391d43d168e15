#pragma once
// A monkey run (`tavro --headless --monkey N --seed K`): N random actions at random
// intervals — taps, with the mouse or with a finger, on random objects with colliders, on
// random UI controls and on random screen points, and presses of Escape or Return — to
// shake out crashes. Some of its presses are held, from 0.1 s to 3 s, as a child holds a
// button down (what asks for a hold, such as the grown-up gate, meets them too). Its choices
// come from its own generator seeded with K, so a run can be replayed.

#include <cstdint>
#include <random>

#include "engine/core/system.h"

namespace eng {

class EventPump;

class Monkey : public System {
public:
    // The share of pointer presses that are held, and for how long.
    static constexpr float HELD_SHARE = 0.3f;
    static constexpr float SHORTEST_HOLD = 0.1f;
    static constexpr float LONGEST_HOLD = 3.0f;

    Monkey(EventPump& pump, int actions, std::uint64_t seed)
        : pump_(pump), asked_(actions), left_(actions), random_(seed) {}

    void input(Engine& engine) override;
    bool finished() const { return left_ <= 0 && !releasePending_; }
    int actionsLeft() const { return left_; }
    int actionsAsked() const { return asked_; }
    int actionsMade() const { return asked_ - left_; }

private:
    float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random_); }
    std::size_t pick(std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
    }
    void act(Engine& engine);

    EventPump& pump_;
    int asked_;
    int left_;
    std::mt19937_64 random_;
    double nextAt_ = 0.5;
    bool releasePending_ = false;
    double releaseAtTime_ = 0;  // a held press lasts until then
    int pendingKey_ = 0;
    bool touchPending_ = false;  // the tap pending its release is a finger's
    struct {
        float x = 0, y = 0;
    } releaseAt_;
};

}  // namespace eng
