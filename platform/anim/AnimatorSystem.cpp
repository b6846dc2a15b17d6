#include "platform/anim/AnimatorSystem.h"

#include "platform/World.h"
#include "platform/anim/Animator.h"

#include <algorithm>

namespace ty {

void AnimatorSystem::Add(Animator* animator) { animators_.emplace_back(animator); }

void AnimatorSystem::TweenStep(World&, double dt, double unscaledDt) {
    std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
    // Index loop: an animator may wake while others advance (none do today, but cheap).
    for (size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i].get();
        if (!a || !a->isActiveAndEnabled()) continue;
        a->Advance(static_cast<float>(a->useUnscaledTime ? unscaledDt : dt));
    }
}

} // namespace ty
