#include "platform/Transform.h"
#include "platform/tween/SpinTrack.h"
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

// The latest spin worked out. Pick-ups that spin alike (made together, the same turn and
// duration, the same start) ask for the same turns of the same angles from the same start
// frame after frame: the first works out the turn and the rotation, the rest take them.
// Compared bit for bit.
struct LatestSpin {
    bool known; // the rest is read only once a spin has been worked out
    Vector3 euler;
    float turns;
    Quaternion turn; // EulerDegrees(euler * turns)
    Quaternion start;
    Quaternion rotation; // normalize(start * turn)
};
LatestSpin gLatestSpin{}; // zeroed before any code runs

template <class T> bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Works the latest spin out again; out of line, so the common case (the kept one fits)
// stays a few compares.
[[gnu::noinline]] void Respin(LatestSpin& latest, const Quaternion& start, const Vector3& euler,
                              float turns) {
    if (!latest.known || !SameBits(latest.euler, euler) || !SameBits(latest.turns, turns))
        latest = {true, euler, turns, EulerDegrees(euler * turns), start, kIdentity};
    latest.start = start;
    latest.rotation = glm::normalize(start * latest.turn);
}

} // namespace

const Quaternion& Spun(const Quaternion& start, const Vector3& euler, float turns) {
    LatestSpin& latest = gLatestSpin;
    if (!latest.known || !SameBits(latest.turns, turns) || !SameBits(latest.euler, euler) ||
        !SameBits(latest.start, start))
        Respin(latest, start, euler, turns);
    return latest.rotation;
}

void AxisAddTrack::Capture() {
    start_ = t_->localRotation();
    // The latest spin started: the next one alike takes its key.
    static struct {
        Vector3 euler;
        Quaternion start;
        uint64_t key = 0;
    } latest;
    static uint64_t keys = 0;
    if (latest.key == 0 || !SameBits(latest.euler, euler_) || !SameBits(latest.start, start_))
        latest = {euler_, start_, ++keys};
    alikeKey_ = latest.key;
}

void AxisAddTrack::Apply(float p, int cycle) {
    t_->SetLocalRotation(Spun(start_, euler_, static_cast<float>(cycle) + p));
}

std::unique_ptr<TweenTrack> MakeRotationTrack(Transform* t, Quaternion end, bool world) {
    return std::make_unique<RotationTrack>(t, end, world);
}

std::unique_ptr<TweenTrack> MakeAxisAddTrack(Transform* t, Vector3 euler) {
    return std::make_unique<AxisAddTrack>(t, euler);
}

} // namespace ty
