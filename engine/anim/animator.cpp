/*
 * Turns elapsed time into sampled track values and event calls. play() selects a state and resets
 * the clock, and advance() then moves the clock, writes the tracks and fires the events that the
 * step passed over. The state pointer, the clock and the cached targets belong together and are
 * replaced together in play(). Event receivers run game code, so advance() goes on after firing
 * only if the animator still exists and still plays the same state.
 */
#include "engine/anim/animator.h"

#include "engine/anim/animator_system.h"
#include "engine/core/call_method.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace eng {

void Animator::onEnable() {
    AnimatorSystem::of(engine()).add(*this);
    if (animations && !animations->defaultState().empty()) play(animations->defaultState());
}

void Animator::onDisable() {
    AnimatorSystem::of(engine()).remove(*this);
}

void Animator::play(std::string_view state, int layer, float normalizedTime) {
    if (layer != 0) {
        log::warning("Animator on '" + object().name() + "' has only layer 0");
        return;
    }
    const AnimationState* s = animations ? animations->find(state) : nullptr;
    if (!s) {
        log::warning("Animator on '" + object().name() + "' has no state '" + std::string(state) +
                     "'");
        return;
    }
    state_ = s;
    // Stored in seconds: 0.5 into a state of 2 seconds gives 1. Values outside 0 to 1 are clamped.
    time_ = std::clamp(normalizedTime, 0.0f, 1.0f) * s->duration;
    finished_ = false;
    justStarted_ = true;
    // One empty slot per track. trackTarget() indexes this list by track number, so it must be
    // resized whenever the state changes.
    targets_.assign(s->tracks.size(), Ref<Object>());
}

const std::string& Animator::currentState() const {
    static const std::string none;
    return state_ ? state_->name : none;
}

Object* Animator::trackTarget(std::size_t track) {
    // A target that was never found or is gone reads as null and is looked up again, so a
    // descendant that appears later is picked up.
    if (Object* cached = targets_[track].get()) return cached;
    const std::string& path = state_->tracks[track].path;
    Object* target = path.empty() ? &object() : object().find(path);
    targets_[track] = target;
    return target;
}

void Animator::applyTracks() {
    for (std::size_t i = 0; i < state_->tracks.size(); ++i)
        if (Object* target = trackTarget(i))
            state_->tracks[i].property->apply(*target, state_->tracks[i].sample(time_));
}

std::optional<CallArgument> Animator::eventArgument(const AnimationEvent& e) {
    if (!e.objectPath) return e.argument;
    Object* target = e.objectPath->empty() ? &object() : object().find(*e.objectPath);
    if (!target) {
        log::warning("Animation event '" + e.method + "' of state '" + state_->name + "' on '" +
                     object().name() + "': no object '" + *e.objectPath + "'");
        return std::nullopt;
    }
    return CallArgument(*target);
}

void Animator::fireEvents(float from, float to, bool includeFrom) {
    const AnimationState* state = state_;
    Ref<Animator> self(this);
    for (const AnimationEvent& e : state->events) {
        // The range is open at `from` (unless includeFrom) and closed at `to`: steps 0.4 to 0.5
        // and 0.5 to 0.6 fire an event at 0.5 once.
        if (e.time < from || e.time > to || (e.time == from && !includeFrom)) continue;
        const std::optional<CallArgument> argument = eventArgument(e);
        if (!argument) continue;
        bool received = false;
        // A copy: a receiver may add or remove components.
        std::vector<Ref<Component>> components(object().components().begin(),
                                               object().components().end());
        for (const Ref<Component>& c : components) {
            // An earlier receiver may have destroyed this component, which leaves the copied
            // reference null.
            if (!c || !c->typeInfo()) continue;
            if (const MethodInfo* m = c->typeInfo()->findMethod(e.method)) {
                callMethod(*c, *m, *argument);
                received = true;
            }
        }
        if (!received)
            log::warning("Animation event '" + e.method + "' of state '" + state->name +
                         "' has no receiver on '" + object().name() + "'");
        // The receiver may have played another state or ended this animator.
        if (!self || state_ != state) return;
    }
}

void Animator::advance(float dt) {
    if (!state_ || finished_) return;
    const AnimationState* state = state_;
    // The first step after play() shows the start position without using dt and fires only the
    // events placed exactly there.
    if (justStarted_) {
        justStarted_ = false;
        applyTracks();
        fireEvents(time_, time_, true);
        return;
    }
    float from = time_;
    time_ += dt;
    Ref<Animator> self(this);
    if (state->loop) {
        // With duration 1, a step of 0.3 from 0.9 fires the events after 0.9 up to 1, wraps to
        // 0.2, fires those at 0, then applies the tracks at 0.2 and fires the rest up to 0.2.
        while (time_ >= state->duration) {
            fireEvents(from, state->duration, false);
            if (!self || state_ != state) return;
            time_ -= state->duration;
            from = 0;
            fireEvents(0, 0, true);
            if (!self || state_ != state) return;
        }
        applyTracks();
        fireEvents(from, time_, false);
    } else {
        // Stopping exactly at the duration applies the final values and still fires events at the
        // very end. finished_ is set before the events, so a receiver that calls play() can clear
        // it again.
        if (time_ >= state->duration) {
            time_ = state->duration;
            finished_ = true;
        }
        applyTracks();
        fireEvents(from, time_, false);
    }
}

}  // namespace eng

ENG_COMPONENT(eng::Animator);
