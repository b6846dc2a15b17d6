// Vectors, quaternions and the Euler convention the game's numbers are written in.
//
//   Vector3 p{0, 0, 35};  Quaternion q = EulerDegrees({0, 90, 0});
//
// Axes: +x right, +y up, +z forward along the road. Euler angles are degrees applied
// z first, then x, then y (so yaw is outermost), matching how the scene's numbers read.
#pragma once

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace ty {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

inline const Quaternion kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// Rotation from Euler degrees (z, then x, then y).
Quaternion EulerDegrees(Vector3 degrees);
// EulerDegrees({xDeg, yDeg, 0}), bit for bit, for less than half its work: the terms its
// zero axis components add are left out where they cannot change the sum. Inline: the
// confetti turns every piece with it every frame.
inline Quaternion EulerXY(float xDeg, float yDeg) {
    // The turns about y and x as AngleAxis makes them, multiplied out. Each term a zero
    // component brings is a signed zero, and adding one to a sum that is not zero leaves it
    // as it is (so does the last turn, about z by +0: the identity). A sum that is zero, or
    // not a number, takes the whole product, where the zeros' signs count.
    const float hx = glm::radians(xDeg) * 0.5f;
    const float hy = glm::radians(yDeg) * 0.5f;
    const float sx = std::sin(hx), cx = std::cos(hx);
    const float sy = std::sin(hy), cy = std::cos(hy);
    const Quaternion q{cy * cx, cy * sx, sy * cx, -(sy * sx)};
    if (!(std::fabs(q.w) > 0 && std::fabs(q.x) > 0 && std::fabs(q.y) > 0 && std::fabs(q.z) > 0))
        [[unlikely]]
        return EulerDegrees({xDeg, yDeg, 0});
    return q;
}
// Euler degrees of a rotation, each in [0, 360).
Vector3 ToEulerDegrees(Quaternion q);
// Rotation that turns `angleDeg` about `axis`.
Quaternion AngleAxis(float angleDeg, Vector3 axis);
// Rotation looking along `forward` with `up` as close to up as possible.
Quaternion LookRotation(Vector3 forward, Vector3 up = {0, 1, 0});

// Matrix products with the same bits as glm's (`a * b`, and translate * rotate * scale):
// four lanes at a time, each lane doing glm's own operations in glm's order.
Matrix4 Product(const Matrix4& a, const Matrix4& b);
Matrix4 LocalMatrix(Vector3 position, Quaternion rotation, Vector3 scale);

inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

} // namespace ty
