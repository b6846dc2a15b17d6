#include "platform/Math.h"

#include <cmath>
#include <cstring>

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

namespace {
// One column of four floats. Lane-wise IEEE operations round exactly as the scalar ones do,
// so a column worked out here matches glm's component by component.
typedef float Lanes __attribute__((vector_size(16)));
typedef uint32_t LaneBits __attribute__((vector_size(16)));

Lanes Column(const Matrix4& m, int i) {
    Lanes c;
    std::memcpy(&c, &m[i], sizeof c);
    return c;
}
void SetColumn(Matrix4& m, int i, Lanes c) { std::memcpy(&m[i], &c, sizeof c); }
LaneBits BitsOf(Lanes v) {
    LaneBits b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}
Lanes FromBits(LaneBits b) {
    Lanes v;
    std::memcpy(&v, &b, sizeof v);
    return v;
}

// A rotation's matrix columns (w lane +0) and, per column, the sign bit shared by all three
// of its entries (0 when any is positive). The latest one is kept: the spinning pick-ups
// share one rotation, so each physics step asks for it many times over.
struct RotationColumns {
    bool known; // the rest is read only once a rotation has been worked out
    Quaternion rotation;
    Lanes column[3];
    uint32_t sharedSign[3];
};
RotationColumns gLatestRotation{}; // zeroed before any code runs

const RotationColumns& ColumnsOf(const Quaternion& q) {
    RotationColumns& latest = gLatestRotation;
    if (latest.known && std::memcmp(&latest.rotation, &q, sizeof q) == 0) return latest;
    latest.known = true;
    latest.rotation = q;
    const glm::mat3 r = glm::mat3_cast(q);
    for (int j = 0; j < 3; ++j) {
        latest.column[j] = Lanes{r[j][0], r[j][1], r[j][2], 0.0f};
        const LaneBits b = BitsOf(latest.column[j]);
        latest.sharedSign[j] = b[0] & b[1] & b[2] & 0x80000000u;
    }
    return latest;
}
} // namespace

Matrix4 Product(const Matrix4& a, const Matrix4& b) {
    // As glm's operator* spells it: ((a0 b0 + a1 b1) + a2 b2) + a3 b3 per column.
    const Lanes a0 = Column(a, 0), a1 = Column(a, 1), a2 = Column(a, 2), a3 = Column(a, 3);
    Matrix4 r;
    for (int j = 0; j < 4; ++j)
        SetColumn(r, j, a0 * b[j][0] + a1 * b[j][1] + a2 * b[j][2] + a3 * b[j][3]);
    return r;
}

// glm::scale(glm::translate(identity, p) * glm::mat4_cast(q), s), worked out term by term.
// The translation t is p with -0 made +0 (p + 0 * others + 0). Column j < 3 of the product
// sums, per row r, one entry of the rotation's column, two zeros signed like the other two
// entries, and t_r * 0; a sum whose terms are all zero is -0 only when every term is, so an
// entry is the rotation's own plus a zero that is -0 only when all three entries of the
// column and t_r are negative. Its w lane is +0. Then scale multiplies columns 0-2.
Matrix4 LocalMatrix(Vector3 position, Quaternion rotation, Vector3 scale) {
    const RotationColumns& r = ColumnsOf(rotation);
    const Lanes t = Lanes{position.x, position.y, position.z, 1.0f} + 0.0f;
    const LaneBits tSigns = BitsOf(Lanes{t[0], t[1], t[2], 0.0f});
    Matrix4 m;
    for (int j = 0; j < 3; ++j) {
        const Lanes zero = FromBits(tSigns & r.sharedSign[j]);
        SetColumn(m, j, (r.column[j] + zero) * scale[j]);
    }
    SetColumn(m, 3, t);
    return m;
}

} // namespace ty