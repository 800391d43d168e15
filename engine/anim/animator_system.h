#pragma once
// Advances the live animators in the engine's animation phase, in the order they were
// enabled.

#include <vector>

#include "engine/core/kept_blocks.h"
#include "engine/core/ref.h"
#include "engine/core/system.h"

namespace eng {

class Animator;

class AnimatorSystem : public System {
public:
    static AnimatorSystem& of(Engine& engine);

    void add(Animator& animator);
    void remove(Animator& animator);
    void animation(Engine& engine) override;

private:
    KeptVector<Ref<Animator>> animators_;
    KeptVector<Animator*> stepping_;
};

}  // namespace eng
