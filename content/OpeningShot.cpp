#include "content/OpeningShot.h"

#include "platform/GameObject.h"
#include "platform/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>

namespace ty::content {

namespace {

// The angle `a` taken round to lie within half a turn of `near`.
float Unwrap(float a, float near) {
    return near + std::remainder(a - near, 2.0f * glm::pi<float>());
}

// Cubic from `a` at rest to `b` arriving with `pace` (per unit of `t`, 0..1).
float Hermite(float a, float b, float pace, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * a + (-2 * t3 + 3 * t2) * b + (t3 - t2) * pace;
}

} // namespace

OpeningShot::Shot OpeningShot::ShotOf(const CameraPose& pose, const Shot* near) const {
    const Vector3 at = pose.position - (rider->position() + body);
    const Vector3 forward = pose.rotation * Vector3{0, 0, 1};
    Shot s;
    s.bearing = std::atan2(at.x, at.z);
    s.radius = glm::length(Vector2{at.x, at.z});
    s.height = at.y;
    // The gaze against the line from the camera to the body.
    s.yaw = std::remainder(std::atan2(forward.x, forward.z) - std::atan2(-at.x, -at.z),
                           2.0f * glm::pi<float>());
    s.pitch = std::asin(std::clamp(forward.y, -1.0f, 1.0f)) - std::atan2(-at.y, s.radius);
    s.fieldOfView = pose.fieldOfView;
    if (near) s.bearing = Unwrap(s.bearing, near->bearing);
    return s;
}

CameraPose OpeningShot::PoseOf(const Shot& s) const {
    CameraPose p;
    p.position = rider->position() + body +
                 Vector3{std::sin(s.bearing) * s.radius, s.height, std::cos(s.bearing) * s.radius};
    const float yaw = s.bearing + glm::pi<float>() + s.yaw;
    const float pitch = std::atan2(-s.height, s.radius) + s.pitch;
    const float c = std::cos(pitch);
    p.rotation = LookRotation({std::sin(yaw) * c, std::sin(pitch), std::cos(yaw) * c});
    p.fieldOfView = s.fieldOfView;
    return p;
}

CameraPose OpeningShot::Title() const {
    const Vector3 at = rider->position();
    CameraPose p;
    p.position = at + body + titleOffset;
    p.rotation = LookRotation(at + titleLook - p.position);
    p.fieldOfView = titleFieldOfView;
    return p;
}

// From the title's stand at rest to where the blend will be at `joinAt`, arriving with
// (a share of) the blend's pace there, each of the shot's measures on its own cubic.
CameraPose OpeningShot::Swing(float elapsed, const CameraBrain& brain) const {
    constexpr float kStep = 1.0f / 120;
    const Shot from = ShotOf(Title(), nullptr);
    const Shot to = ShotOf(brain.BlendAt(joinAt), &from);
    const Shot before = ShotOf(brain.BlendAt(joinAt - kStep), &to);
    const float span = joinAt / kStep; // the pace per unit of the cubic's parameter
    const float t = elapsed / joinAt;
    auto along = [&](float Shot::*m, float pace) {
        return Hermite(from.*m, to.*m, (to.*m - before.*m) * span * pace, t);
    };
    Shot s;
    s.bearing = along(&Shot::bearing, 1);
    s.radius = along(&Shot::radius, reachPace);
    // A rise that is `lift` half way and flat at both ends.
    s.height = along(&Shot::height, 1) + lift * 16 * t * t * (1 - t) * (1 - t);
    s.yaw = along(&Shot::yaw, gazePace);
    s.pitch = along(&Shot::pitch, gazePace);
    s.fieldOfView = along(&Shot::fieldOfView, 1);
    return PoseOf(s);
}

CameraPose OpeningShot::Stage(const CameraPose& composed, const CameraBrain& brain) {
    const VirtualCamera* live = brain.activeCamera();
    if (phase_ == Phase::Done || !rider) return composed;
    if (phase_ == Phase::Title) {
        if (live == intro.get()) {
            titleShown_ = true;
            return Title();
        }
        const bool handingOver = titleShown_ && live == gameplay.get() && brain.isBlending();
        phase_ = handingOver ? Phase::HandOver : Phase::Done;
    }
    if (live != gameplay.get() || !brain.isBlending() || brain.blendElapsed() >= joinAt) {
        phase_ = Phase::Done;
        return composed;
    }
    return Swing(brain.blendElapsed(), brain);
}

} // namespace ty::content
