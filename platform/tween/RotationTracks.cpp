#include "platform/Transform.h"
#include "platform/tween/Tracks.h"

#include <cmath>
#include <cstring>

namespace ty {

namespace {

class RotationTrack : public TweenTrack {
  public:
    RotationTrack(Transform* t, Quaternion end, bool world) : t_(t), end_(end), world_(world) {}

    void Capture() override {
        start_ = Read();
        Quaternion delta = glm::normalize(glm::inverse(start_) * end_);
        if (delta.w < 0) delta = -delta; // the short way round
        float w = delta.w > 1 ? 1 : delta.w;
        angle_ = 2 * std::acos(w);
        float s = std::sqrt(1 - w * w);
        axis_ = s < 1e-6f ? Vector3{0, 1, 0} : Vector3{delta.x, delta.y, delta.z} / s;
    }
    void Apply(float p, int cycle) override {
        if (cycle == 0 && p == 1.0f) return Write(end_);
        float a = angle_ * (static_cast<float>(cycle) + p);
        Write(glm::normalize(start_ * glm::angleAxis(a, axis_)));
    }

  private:
    Quaternion Read() const { return world_ ? t_->rotation() : t_->localRotation(); }
    void Write(Quaternion q) {
        if (world_)
            t_->SetRotation(q);
        else
            t_->SetLocalRotation(q);
    }

    Transform* t_;
    Quaternion end_;
    bool world_;
    Quaternion start_ = kIdentity;
    Vector3 axis_{0, 1, 0};
    float angle_ = 0; // radians
};

// EulerDegrees of the latest angles asked for. Pick-ups that spin alike (made together, the
// same turn and duration) ask for the same angles frame after frame: one works it out.
Quaternion TurnOf(Vector3 degrees) {
    static Vector3 last{0.0f};
    static Quaternion turn = EulerDegrees(last);
    if (std::memcmp(&last, &degrees, sizeof degrees) != 0) {
        last = degrees;
        turn = EulerDegrees(degrees);
    }
    return turn;
}

class AxisAddTrack : public TweenTrack {
  public:
    AxisAddTrack(Transform* t, Vector3 euler) : t_(t), euler_(euler) {}
    void Capture() override { start_ = t_->localRotation(); }
    void Apply(float p, int cycle) override {
        Vector3 turned = euler_ * (static_cast<float>(cycle) + p);
        t_->SetLocalRotation(glm::normalize(start_ * TurnOf(turned)));
    }

  private:
    Transform* t_;
    Vector3 euler_;
    Quaternion start_ = kIdentity;
};

} // namespace

std::unique_ptr<TweenTrack> MakeRotationTrack(Transform* t, Quaternion end, bool world) {
    return std::make_unique<RotationTrack>(t, end, world);
}

std::unique_ptr<TweenTrack> MakeAxisAddTrack(Transform* t, Vector3 euler) {
    return std::make_unique<AxisAddTrack>(t, euler);
}

} // namespace ty
