/*
 * Turns tween progress into punch and shake offsets and hands them to a shared EffectStack, which
 * does the actual writing. Capture joins the stack and keeps the slot that Apply moves and Stop
 * gives up, so it has to run before either. Both tracks ignore the cycle number, so incremental
 * loops repeat the effect in place instead of drifting.
 */
#include "platform/Random.h"
#include "platform/tween/EffectStack.h"
#include "platform/tween/Tracks.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace ty {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// Swings of shrinking height, each a half sine: even ones push out, odd ones overshoot
// back by `elasticity` of their height. Zero at both ends, so the scale comes home.
class PunchScaleTrack : public TweenTrack {
  public:
    // At least one swing, because Offset divides by the count.
    PunchScaleTrack(std::shared_ptr<EffectStack> stack, Vector3 punch, int vibrato,
                    float elasticity)
        : stack_(std::move(stack)), punch_(punch), swings_(std::max(vibrato, 1)),
          elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}
    void Capture() override { slot_ = stack_->Join(); }
    void Apply(float p, int) override { stack_->Move(slot_, punch_ * Offset(p)); }
    void Stop() override { stack_->Leave(slot_); }
    void SetQuiet(bool quiet) override { stack_->SetQuiet(quiet); }

  private:
    float Offset(float p) const {
        // Exactly zero at both ends and also where an easing curve leaves 0..1; the negated test
        // sends a NaN here too.
        if (!(p > 0) || p >= 1) return 0;
        // With 4 swings and p = 0.375, x is 1.5: halfway through swing 1, whose height is 0.75, so
        // the result is -0.75 times the elasticity.
        float x = p * static_cast<float>(swings_);
        int i = std::min(static_cast<int>(x), swings_ - 1);
        float height = 1 - static_cast<float>(i) / static_cast<float>(swings_);
        float sign = i % 2 == 0 ? 1 : -elasticity_;
        return sign * height * std::sin(kPi * (x - static_cast<float>(i)));
    }

    // Shared ownership keeps the stack alive as long as a track uses it; EffectsOn only locks what
    // it has stored, and makes a new stack once the last track has gone.
    std::shared_ptr<EffectStack> stack_;
    Vector3 punch_;
    int swings_;
    float elasticity_;
    int slot_ = 0;
};

// Straight runs through `vibrato` random offsets, out from and back to the rest position.
class ShakePositionTrack : public TweenTrack {
  public:
    ShakePositionTrack(std::shared_ptr<EffectStack> stack, Vector3 strength, int vibrato,
                       float randomness, bool snapping, bool fadeOut)
        : stack_(std::move(stack)), strength_(strength), count_(std::max(vibrato, 1)),
          randomness_(std::clamp(randomness, 0.0f, 180.0f)), snapping_(snapping),
          fadeOut_(fadeOut) {}

    void Capture() override {
        slot_ = stack_->Join();
        // The path is drawn once per capture, so the cycles of a looping tween run through the
        // same points. The zero put here and the one added after the loop make count_ + 2 points
        // in all.
        points_.assign(1, Vector3{0.0f});
        // Each direction turns roughly about, spread by the randomness.
        float yaw = Random::Float(0, 360), pitch = Random::Float(0, 360);
        for (int i = 0; i < count_; ++i) {
            if (i > 0) {
                // A randomness of 0 swings straight back the opposite way, while 180 allows any
                // direction.
                yaw += 180 + Random::Float(-randomness_, randomness_);
                pitch += 180 + Random::Float(-randomness_, randomness_);
            }
            // With 4 offsets the fade runs 1, 0.75, 0.5, 0.25.
            float fade = fadeOut_ ? 1 - static_cast<float>(i) / static_cast<float>(count_) : 1;
            // Not a unit vector: x and y lie on a circle and z swings by itself, which keeps each
            // axis within its own strength.
            Vector3 dir{std::cos(glm::radians(yaw)), std::sin(glm::radians(yaw)),
                        std::sin(glm::radians(pitch))};
            Vector3 offset = strength_ * dir * fade;
            // Only the points are rounded; Offset still passes through fractions between them.
            if (snapping_) offset = glm::round(offset);
            points_.push_back(offset);
        }
        points_.push_back(Vector3{0.0f});
    }
    void Apply(float p, int) override { stack_->Move(slot_, Offset(p)); }
    void Stop() override { stack_->Leave(slot_); }
    void SetQuiet(bool quiet) override { stack_->SetQuiet(quiet); }

  private:
    Vector3 Offset(float p) const {
        if (!(p > 0) || p >= 1) return Vector3{0.0f};
        // Runs are one fewer than points: 10 random offsets give 12 points and 11 runs, so p = 0.5
        // gives x = 5.5, midway between points 5 and 6.
        float x = p * static_cast<float>(points_.size() - 1);
        size_t i = static_cast<size_t>(x);
        float f = x - static_cast<float>(i);
        return points_[i] + (points_[i + 1] - points_[i]) * f;
    }

    std::shared_ptr<EffectStack> stack_;
    Vector3 strength_;
    int count_;
    float randomness_;
    bool snapping_;
    bool fadeOut_;
    std::vector<Vector3> points_;
    int slot_ = 0;
};

} // namespace

std::unique_ptr<TweenTrack> MakePunchScaleTrack(std::shared_ptr<EffectStack> scale, Vector3 punch,
                                                int vibrato, float elasticity) {
    return std::make_unique<PunchScaleTrack>(std::move(scale), punch, vibrato, elasticity);
}

std::unique_ptr<TweenTrack> MakeShakePositionTrack(std::shared_ptr<EffectStack> position,
                                                   Vector3 strength, int vibrato, float randomness,
                                                   bool snapping, bool fadeOut) {
    return std::make_unique<ShakePositionTrack>(std::move(position), strength, vibrato, randomness,
                                                snapping, fadeOut);
}

} // namespace ty
