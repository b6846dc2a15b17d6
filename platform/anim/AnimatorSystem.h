// Advances every Animator of a world in the frame's tween step.
//
//   world.System<AnimatorSystem>();   // made by the first Animator that wakes
//
// Animators advance in the order they woke; a destroyed one drops out.
#pragma once

#include "platform/FrameSystem.h"
#include "platform/Object.h"

#include <vector>

namespace ty {

class Animator;

class AnimatorSystem : public FrameSystem {
  public:
    static constexpr SystemOrder kOrder = SystemOrder::Animators;

    void Add(Animator* animator);
    void TweenStep(World& world, double dt, double unscaledDt) override;
    size_t count() const { return animators_.size(); }

  private:
    std::vector<Ref<Animator>> animators_;
};

} // namespace ty
