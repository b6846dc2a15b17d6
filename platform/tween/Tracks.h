// The tracks behind the Tweens:: factories (engine side; game code uses Tweens.h).
//
//   auto track = std::make_unique<ValueTrack<float>>(getter, setter, 0.5f);
//   auto rise = MakeTransformTrack(transform, TransformValue::LocalPosition, 1, {0, 2, 0});
//   auto spin = MakeAxisAddTrack(transform, {0, 360, 0});
#pragma once

#include "platform/Math.h"
#include "platform/tween/TweenTrack.h"

#include <functional>
#include <memory>

namespace ty {

class EffectStack;
class Transform;

// A value moved in a straight line through a getter and a setter.
template <class T> class ValueTrack : public TweenTrack {
  public:
    ValueTrack(std::function<T()> getter, std::function<void(T)> setter, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}
    void Capture() override { start_ = getter_ ? getter_() : end_; }
    void Apply(float p, int cycle) override {
        if (!setter_) return;
        // The end is written as given, not as start + (end - start), which can miss by an ulp.
        if (cycle == 0 && p == 1.0f) return setter_(end_);
        setter_(start_ + (end_ - start_) * (static_cast<float>(cycle) + p));
    }

  private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T end_;
    T start_{};
};

// A transform's world position, local position or local scale in a straight line, as a
// ValueTrack of the value would move it: the whole vector (`axis` -1, to `end`), or one axis
// (to `end[axis]`, the others left to whatever else moves them).
enum class TransformValue { Position, LocalPosition, LocalScale };
std::unique_ptr<TweenTrack> MakeTransformTrack(Transform* t, TransformValue value, int axis,
                                               Vector3 end);
// Rotation the shortest way to `end`, in world or local space.
std::unique_ptr<TweenTrack> MakeRotationTrack(Transform* t, Quaternion end, bool world);
// Local rotation turned by `euler` about the local axes from the start rotation.
std::unique_ptr<TweenTrack> MakeAxisAddTrack(Transform* t, Vector3 euler);
// The effects move their value through the stack they share with the value's other effects.
std::unique_ptr<TweenTrack> MakePunchScaleTrack(std::shared_ptr<EffectStack> scale, Vector3 punch,
                                                int vibrato, float elasticity);
std::unique_ptr<TweenTrack> MakeShakePositionTrack(std::shared_ptr<EffectStack> position,
                                                   Vector3 strength, int vibrato, float randomness,
                                                   bool snapping, bool fadeOut);

} // namespace ty
