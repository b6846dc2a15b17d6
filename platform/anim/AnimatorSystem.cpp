#include "platform/anim/AnimatorSystem.h"

#include "platform/World.h"
#include "platform/anim/Animator.h"

namespace ty {

void AnimatorSystem::Add(Animator* animator) { animators_.emplace_back(animator); }

void AnimatorSystem::TweenStep(World&, double dt, double unscaledDt) {
    // Destroyed animators are dropped in the same pass, in order. Index loop: an animator may
    // wake while others advance (none do today, but cheap).
    size_t kept = 0;
    for (size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i].get();
        if (!a) continue;
        if (kept != i) animators_[kept] = animators_[i];
        ++kept;
        if (a->isActiveAndEnabled())
            a->Advance(static_cast<float>(a->useUnscaledTime ? unscaledDt : dt));
    }
    animators_.resize(kept);
}

} // namespace ty
