// The local-axes spin behind Tweens::LocalRotate(t, euler, s, RotateMode::LocalAxisAdd), seen
// by the tween step: the spinning pick-ups keep one pace, so the step writes a run of them in
// line instead of through Apply.
//
//   auto spin = std::make_unique<AxisAddTrack>(coin, Vector3{0, 360, 0});
#pragma once

#include "platform/Transform.h"
#include "platform/tween/TweenTrack.h"

#include <cstdint>

namespace ty {

// Local rotation turned by `euler` about the local axes from the start rotation.
class AxisAddTrack final : public TweenTrack {
  public:
    AxisAddTrack(Transform* t, Vector3 euler) : t_(t), euler_(euler) {}
    void Capture() override;
    void Apply(float p, int cycle) override;
    AxisAddTrack* AsSpin() override { return this; }

    Transform* transform() const { return t_; }
    const Vector3& euler() const { return euler_; }
    const Quaternion& start() const { return start_; }
    // Spins with the same key (never 0) have the same angles and start, bit for bit; spins
    // started one after another from the same rotation share one.
    uint64_t alikeKey() const { return alikeKey_; }

  private:
    // What the step reads of each spin first, on one line.
    Transform* t_;
    uint64_t alikeKey_ = 0;
    Vector3 euler_;
    Quaternion start_ = kIdentity;
};

// normalize(start * EulerDegrees(euler * turns)), bit for bit; the latest one is kept, since
// spins alike ask for the same one frame after frame. Valid until the next call.
const Quaternion& Spun(const Quaternion& start, const Vector3& euler, float turns);

} // namespace ty
