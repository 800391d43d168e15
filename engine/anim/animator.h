#pragma once
// Plays the named states of an AnimationSet on its object, on layer 0. Enabling the
// animator plays the default state from its start; disabling it stops it where it is and
// leaves the object as it is. Events call a registered method by name, with the event's
// argument, on every component of the object that has it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_set.h"
#include "engine/core/component.h"
#include "engine/core/kept_blocks.h"
#include "engine/core/registry.h"

namespace eng {

class Animator : public Component {
public:
    Ref<AnimationSet> animations;

    static void describe(Describe<Animator>& d) { d.field("animations", &Animator::animations); }

    // Plays `state` from `normalizedTime` (0: its start). Only layer 0 exists.
    void play(std::string_view state, int layer = 0, float normalizedTime = 0);
    // The state playing, or "" before any.
    const std::string& currentState() const;
    // Seconds into the current state (wrapped for looping states).
    float stateTime() const { return time_; }
    // A state that does not loop has reached its end.
    bool finished() const { return finished_; }

    // Called by the animation phase.
    void advance(float dt);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void applyTracks();
    void fireEvents(float from, float to, bool includeFrom);
    // The argument for the receivers; nothing (after a warning) when its object is missing.
    std::optional<CallArgument> eventArgument(const AnimationEvent& e);
    Object* trackTarget(std::size_t track);

    const AnimationState* state_ = nullptr;
    float time_ = 0;
    bool finished_ = false;
    bool justStarted_ = false;
    KeptVector<Ref<Object>> targets_;  // per track of the current state
};

}  // namespace eng
