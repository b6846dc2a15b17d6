#include "platform/Math.h"

#include <cmath>

namespace ty {

namespace {
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0.0f;
    return r;
}
} // namespace

Quaternion AngleAxis(float angleDeg, Vector3 axis) {
    return glm::angleAxis(glm::radians(angleDeg), glm::normalize(axis));
}

namespace {
// AngleAxis about a unit axis, spelled out: normalize leaves a unit axis exactly as it is,
// and an angle of +0 (most turns are about one axis) gives cos 0 = 1 and sin +0 = +0, the
// quaternion (1, +0, +0, +0), without the sine and cosine.
template <int Axis> Quaternion TurnAbout(float deg) {
    if (deg == 0.0f && !std::signbit(deg)) return Quaternion{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 v{0.0f};
    v[Axis] = 1.0f;
    return glm::angleAxis(glm::radians(deg), v);
}
} // namespace

Quaternion EulerDegrees(Vector3 d) {
    return TurnAbout<1>(d.y) * TurnAbout<0>(d.x) * TurnAbout<2>(d.z);
}

Vector3 ToEulerDegrees(Quaternion q) {
    q = glm::normalize(q);
    // Inverse of y * x * z: read x from the rotated forward's height.
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    sinX = sinX > 1 ? 1 : (sinX < -1 ? -1 : sinX);
    float x, y, z;
    if (std::fabs(sinX) > 0.9999f) {
        x = std::copysign(glm::half_pi<float>(), sinX);
        y = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        z = 0.0f;
    } else {
        x = std::asin(sinX);
        y = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        z = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    if (glm::length(forward) < 1e-6f) return kIdentity;
    Vector3 f = glm::normalize(forward);
    Vector3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(Vector3{0, 0, 1}, f);
    if (glm::length(r) < 1e-6f) r = {1, 0, 0};
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

} // namespace ty
