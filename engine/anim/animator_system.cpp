/*
 * Keeps the list of enabled animators and steps them once per animation phase. Animators enter and
 * leave through their enable and disable hooks, which events can trigger in the middle of a pass,
 * so the pass walks a snapshot and checks it against the live list.
 */
#include "engine/anim/animator_system.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"

namespace eng {

// Created on first use, so the first animator to be enabled brings the system into the engine.
AnimatorSystem& AnimatorSystem::of(Engine& engine) {
    if (auto* s = engine.system<AnimatorSystem>()) return *s;
    return engine.addSystem(std::make_unique<AnimatorSystem>());
}

void AnimatorSystem::add(Animator& animator) {
    animators_.emplace_back(&animator);
}

void AnimatorSystem::remove(Animator& animator) {
    std::erase_if(animators_, [&](const Ref<Animator>& a) { return a.get() == &animator; });
}

void AnimatorSystem::animation(Engine& engine) {
    std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
    // A copy of the list: events may enable and disable animators while they run.
    stepping_.clear();
    for (const Ref<Animator>& a : animators_) stepping_.push_back(a.get());
    const float dt = engine.time().deltaTime;
    for (Animator* a : stepping_) {
        // The raw pointer is only compared until it is found in the live list, because its
        // animator may have been destroyed by an earlier one's event. An animator enabled during
        // the pass is not in the snapshot and first advances in the next phase.
        auto still = std::find_if(animators_.begin(), animators_.end(),
                                  [a](const Ref<Animator>& r) { return r.get() == a; });
        if (still != animators_.end() && a->isActiveAndEnabled()) a->advance(dt);
    }
}

}  // namespace eng
