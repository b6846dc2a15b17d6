/*
 * Builds world-space shapes from colliders and answers overlap, contact, ray and thickness queries
 * on them. MakeWorldShape takes everything but the centre from a kept frame while its key still
 * matches. Overlap and FindContact reject by bounds first, so a shape's bounds must be current
 * before either is called. They then compare the distance between the two cores with the summed
 * radii, and turn to the separating-axis test when ClosestCores has no usable points to give.
 */
#include "platform/physics/Shapes.h"

#include "platform/GameObject.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace ty {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kTiny = 1e-6f;

enum class Core { Point, Segment, Box };

// The core is read back from the sizes alone: no radius means a box, and a capsule no taller than
// its diameter has half.x 0 and becomes a point.
Core CoreOf(const WorldShape& s) {
    if (s.radius <= 0) return Core::Box;
    return s.half.x > 0 ? Core::Segment : Core::Point;
}

Vector3 SegA(const WorldShape& s) { return s.center - s.axes[0] * s.half.x; }
Vector3 SegB(const WorldShape& s) { return s.center + s.axes[0] * s.half.x; }

// Relies on the axes being unit and perpendicular, where the transpose is the inverse rotation.
Vector3 ToLocal(const WorldShape& s, Vector3 p) { return glm::transpose(s.axes) * (p - s.center); }

// A point inside the box comes back unmoved, so a distance of zero tells callers that p is in the
// core. With half extents of 1 around the origin, (3, 0.5, 0) gives (1, 0.5, 0).
Vector3 ClosestOnBox(const WorldShape& s, Vector3 p) {
    Vector3 l = glm::clamp(ToLocal(s, p), -s.half, s.half);
    return s.center + s.axes * l;
}

Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    Vector3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // Compared as a squared length: anything shorter than 0.001 counts as its end a, which avoids
    // dividing by almost nothing.
    if (len2 < kTiny) return a;
    return a + ab * Clamp01(glm::dot(p - a, ab) / len2);
}

// Closest points of two segments (p1q1, p2q2).
void ClosestSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1,
                           Vector3& c2) {
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0, t = 0;
    // Both segments are points here, so s and t stay 0.
    if (a <= kTiny && e <= kTiny) {
    } else if (a <= kTiny) {
        t = Clamp01(f / e);
    } else {
        float c = glm::dot(d1, r);
        if (e <= kTiny) {
            s = Clamp01(-c / a);
        } else {
            float b = glm::dot(d1, d2), denom = a * e - b * b;
            // Parallel segments make denom vanish; s = 0 is then a starting guess that the
            // clamping of t corrects. For (0,0,0)-(2,0,0) and (3,1,0)-(5,1,0), t comes out as -1.5
            // and is set to 0, and s is solved again as 6 / 4, clamped to 1: the facing ends.
            s = denom > kTiny ? Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = Clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = Clamp01((b - c) / a);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

// Slab test of the segment ab against a box core; true when they meet.
bool SegmentHitsBox(const WorldShape& box, Vector3 a, Vector3 b) {
    // In the box's frame the segment is o + d * t with t from 0 to 1. Each axis narrows the range
    // of t that lies between its two faces, and an empty range is a miss. From x = -3 to x = 1
    // against a half extent of 1, t runs from 0.5 to 1.
    Vector3 o = ToLocal(box, a), d = glm::transpose(box.axes) * (b - a);
    float t0 = 0, t1 = 1;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces, the segment never crosses them: it is either outside for
        // its whole length or not limited by this axis.
        if (std::fabs(d[i]) < kTiny) {
            if (o[i] < -box.half[i] || o[i] > box.half[i]) return false;
            continue;
        }
        float inv = 1.0f / d[i];
        float ta = (-box.half[i] - o[i]) * inv, tb = (box.half[i] - o[i]) * inv;
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

// Closest points of a segment and a box core: the distance along the segment is convex,
// so a golden-section search finds its minimum.
void ClosestSegmentBox(Vector3 a, Vector3 b, const WorldShape& box, Vector3& onSeg,
                       Vector3& onBox) {
    auto dist2 = [&](float t) {
        Vector3 p = glm::mix(a, b, t);
        Vector3 q = ClosestOnBox(box, p);
        return glm::dot(p - q, p - q);
    };
    // This ratio lets one of the two inner probes serve again in the next round, so a round costs
    // one new distance and keeps 0.618 of the range. The range falls below 1e-5 after 24 rounds,
    // within the cap of 40.
    constexpr float kPhi = 0.618034f;
    float lo = 0, hi = 1;
    float x1 = hi - kPhi * (hi - lo), x2 = lo + kPhi * (hi - lo);
    float f1 = dist2(x1), f2 = dist2(x2);
    for (int i = 0; i < 40 && hi - lo > 1e-5f; ++i) {
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kPhi * (hi - lo);
            f1 = dist2(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kPhi * (hi - lo);
            f2 = dist2(x2);
        }
    }
    float t = (lo + hi) * 0.5f;
    // The search only closes in on an end of the segment without reaching it, so both ends are
    // tried exactly.
    if (dist2(0) <= dist2(t)) t = 0;
    if (dist2(1) <= dist2(t)) t = 1;
    onSeg = glm::mix(a, b, t);
    onBox = ClosestOnBox(box, onSeg);
}

// Closest points of two cores; false when the cores intersect (no meaningful points).
bool ClosestCores(const WorldShape& a, const WorldShape& b, Vector3& pa, Vector3& pb) {
    Core ca = CoreOf(a), cb = CoreOf(b);
    // Two boxes give false even when they are apart, which leaves the whole decision to Sat.
    if (ca == Core::Box && cb == Core::Box) return false;
    if (ca == Core::Box) {
        // Arguments and outputs are swapped together, so pa stays on a. The recursion ends there,
        // because b is not a box.
        if (!ClosestCores(b, a, pb, pa)) return false;
        return true;
    }
    if (cb == Core::Box) {
        if (ca == Core::Point) {
            pa = a.center;
            pb = ClosestOnBox(b, pa);
            // Cores closer than kTiny give no reliable direction for a normal, so they count as
            // intersecting.
            return glm::dot(pa - pb, pa - pb) > kTiny * kTiny;
        }
        // Must come before the search, whose points would nearly coincide on a crossing and give a
        // meaningless normal.
        if (SegmentHitsBox(b, SegA(a), SegB(a))) return false;
        ClosestSegmentBox(SegA(a), SegB(a), b, pa, pb);
        return true;
    }
    ClosestSegmentSegment(SegA(a), SegB(a), SegA(b), SegB(b), pa, pb);
    return glm::dot(pa - pb, pa - pb) > kTiny * kTiny;
}

// Half the length of the core's shadow on a unit axis; the radius is left for Sat to add.
float ProjectedRadius(const WorldShape& s, Vector3 axis) {
    return std::fabs(glm::dot(axis, s.axes[0])) * s.half.x +
           std::fabs(glm::dot(axis, s.axes[1])) * s.half.y +
           std::fabs(glm::dot(axis, s.axes[2])) * s.half.z;
}

// Separating-axis test of two cores grown by their radii. On overlap gives the axis of
// least penetration (from b toward a) and its depth.
bool Sat(const WorldShape& a, const WorldShape& b, Vector3& axis, float& depth) {
    Vector3 d = a.center - b.center;
    float best = kInf;
    auto test = [&](Vector3 l, float bias) {
        float len = glm::length(l);
        // The cross product of nearly parallel edges has no usable direction, so it is passed over
        // as if it overlapped.
        if (len < 1e-4f) return true;
        l /= len;
        float dist = glm::dot(d, l);
        float o =
            ProjectedRadius(a, l) + ProjectedRadius(b, l) + a.radius + b.radius - std::fabs(dist);
        // A gap on one axis is enough to prove the shapes apart; exact touching still counts as
        // overlap.
        if (o < 0) return false;
        // The bias affects the choice only, and depth keeps the true overlap. An edge axis at 0.10
        // competes as 0.105 and loses to a face axis at 0.102.
        if (o * bias < best) {
            best = o * bias;
            depth = o;
            axis = dist >= 0 ? l : -l;
        }
        return true;
    };
    // Cores that share their axes (the usual road of unturned boxes) need only three.
    bool aligned = true;
    for (int i = 0; i < 3 && aligned; ++i)
        aligned = glm::all(glm::lessThan(glm::abs(a.axes[i] - b.axes[i]), Vector3{1e-6f}));
    if (aligned) {
        for (int i = 0; i < 3; ++i)
            if (!test(a.axes[i], 1.0f)) return false;
        return true;
    }
    for (int i = 0; i < 3; ++i)
        if (!test(a.axes[i], 1.0f) || !test(b.axes[i], 1.0f)) return false;
    // Edge axes win only when clearly shallower (keeps resting contacts on faces).
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!test(glm::cross(a.axes[i], b.axes[j]), 1.05f)) return false;
    if (best == kInf) {
        axis = {0, 1, 0};
        depth = a.radius + b.radius;
    }
    return true;
}

// Half the size of the world bounds: each axis adds its absolute components times its half extent.
// A box with half extents of 1 turned 45 degrees about y reaches about 1.414 on x and z, and 1 on
// y.
Vector3 ReachOf(const glm::mat3& axes, Vector3 half, float radius) {
    Vector3 e{radius};
    for (int i = 0; i < 3; ++i)
        e += glm::abs(axes[i]) * half[i];
    return e;
}

// The translation column is left out, so a collider that only moves keeps its key.
KeptFrame::Key KeyOf(const Collider& c, const Matrix4& m) {
    KeptFrame::Key k;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            k.linear[3 * i + j] = m[i][j];
    const ShapeSizes sizes = SizesOf(c);
    std::copy(std::begin(sizes.values), std::end(sizes.values), k.fields);
    k.kind = sizes.kind;
    return k;
}

// Everything of the shape but its centre: it reads only what the key holds.
void MakeFrame(const Collider& c, const Matrix4& m, KeptFrame& f) {
    Vector3 col[3] = {Vector3(m[0]), Vector3(m[1]), Vector3(m[2])};
    // Lengths lose the sign, so a mirrored object has positive scale and the mirroring stays in
    // the axes.
    Vector3 scale{glm::length(col[0]), glm::length(col[1]), glm::length(col[2])};
    glm::mat3 axes{1.0f};
    Vector3 half{0.0f};
    float radius = 0;
    for (int i = 0; i < 3; ++i)
        axes[i] = scale[i] > kTiny ? col[i] / scale[i] : Vector3{0.0f};
    // A flattened axis has no direction to normalise, so the whole frame falls back to the world
    // axes instead of keeping a zero column.
    if (scale.x <= kTiny || scale.y <= kTiny || scale.z <= kTiny) axes = glm::mat3(1.0f);
    switch (c.shapeKind()) {
    case ShapeKind::Box: {
        half = glm::abs(static_cast<const BoxCollider&>(c).size) * scale * 0.5f;
        break;
    }
    case ShapeKind::Sphere: {
        float r = std::fabs(static_cast<const SphereCollider&>(c).radius);
        // Under uneven scale a sphere stays a sphere, sized by the largest factor.
        radius = r * std::max({scale.x, scale.y, scale.z});
        break;
    }
    case ShapeKind::Capsule: {
        const auto& cap = static_cast<const CapsuleCollider&>(c);
        int dir = std::clamp(cap.direction, 0, 2);
        float other = 0;
        for (int i = 0; i < 3; ++i)
            if (i != dir) other = std::max(other, scale[i]);
        radius = std::fabs(cap.radius) * other;
        // The height includes both caps. Height 2 and radius 0.5 at scale 1 give 0.5; height 0.8
        // would give -0.1, and the clamp to 0 makes it a sphere.
        half.x = std::max(0.0f, std::fabs(cap.height) * scale[dir] * 0.5f - radius);
        // The segment runs along axes[0]; keep the frame right-handed.
        Vector3 ax = axes[dir], ay = axes[(dir + 1) % 3], az = axes[(dir + 2) % 3];
        axes = glm::mat3(ax, ay, az);
        break;
    }
    }
    f.axes = axes;
    f.half = half;
    f.radius = radius;
    f.reach = ReachOf(axes, half, radius);
}

} // namespace

// Comparing raw bytes works because the key is thirteen 4-byte values with no padding. It tells 0
// from -0, which costs no more than a rebuild.
bool KeptFrame::Key::operator==(const Key& o) const { return std::memcmp(this, &o, sizeof o) == 0; }

// Needed after a shape's centre, axes or sizes are written directly; Translate moves the bounds
// itself.
void ComputeBounds(WorldShape& s) {
    Vector3 e = ReachOf(s.axes, s.half, s.radius);
    s.aabb = {s.center - e, s.center + e};
}

WorldShape MakeWorldShape(const Collider& c, KeptFrame& kept, KeptFrame* shared) {
    const Matrix4 m = c.transform()->localToWorldMatrix();
    const KeptFrame::Key key = KeyOf(c, m);
    if (!(key == kept.key)) {
        // A matching frame from another collider is copied whole, key included, so the next call
        // finds it in kept.
        if (shared && key == shared->key) {
            kept = *shared;
        } else {
            kept.key = key;
            MakeFrame(c, m, kept);
            if (shared) *shared = kept;
        }
    }
    WorldShape s;
    // Worked out on every call, since neither the translation nor the collider's own centre is
    // part of the key.
    s.center = Vector3(m * Vector4(c.center, 1.0f));
    s.axes = kept.axes;
    s.half = kept.half;
    s.radius = kept.radius;
    s.aabb = {s.center - kept.reach, s.center + kept.reach};
    return s;
}

WorldShape MakeWorldShape(const Collider& c) {
    KeptFrame fresh;
    return MakeWorldShape(c, fresh);
}

bool Overlap(const WorldShape& a, const WorldShape& b) {
    if (!a.aabb.Intersects(b.aabb)) return false;
    // Unturned boxes: their bounds are the boxes themselves.
    if (a.radius <= 0 && b.radius <= 0 && a.axes == glm::mat3(1.0f) && b.axes == glm::mat3(1.0f))
        return true;
    Vector3 pa, pb;
    if (ClosestCores(a, b, pa, pb)) {
        float r = a.radius + b.radius;
        // Squares are compared to save a root; surfaces that just touch overlap.
        return glm::dot(pa - pb, pa - pb) <= r * r;
    }
    Vector3 axis;
    float depth;
    return Sat(a, b, axis, depth);
}

bool FindContact(const WorldShape& a, const WorldShape& b, Contact& out) {
    if (!a.aabb.Intersects(b.aabb)) return false;
    Vector3 pa, pb;
    if (ClosestCores(a, b, pa, pb)) {
        float dist = glm::length(pa - pb), r = a.radius + b.radius;
        if (dist > r) return false;
        // For a with radius 1 at (1.2, 0, 0) and b with radius 0.5 at the origin, dist is 1.2 and
        // r is 1.5: the normal is (1, 0, 0), the depth 0.3 and the point (0.5, 0, 0), on b's
        // surface.
        out.normal = (pa - pb) / dist;
        out.depth = r - dist;
        out.point = pb + out.normal * b.radius;
        return true;
    }
    // Sat may write its outputs before a later axis separates the shapes, so out means something
    // only when the result is true.
    if (!Sat(a, b, out.normal, out.depth)) return false;
    // A point inside both: each centre pulled into the other core, averaged.
    out.point = (ClosestOnBox(b, a.center) + ClosestOnBox(a, b.center)) * 0.5f;
    return true;
}

bool RayShape(const WorldShape& s, Vector3 o, Vector3 dir, float maxDistance, float& t,
              Vector3& normal) {
    switch (CoreOf(s)) {
    case Core::Box: {
        Vector3 lo = ToLocal(s, o), ld = glm::transpose(s.axes) * dir;
        // Entry starts at minus infinity so that a ray starting inside ends with a negative t0 and
        // is turned down below.
        float t0 = -kInf, t1 = kInf;
        int axis = -1;
        for (int i = 0; i < 3; ++i) {
            if (std::fabs(ld[i]) < 1e-9f) {
                if (lo[i] < -s.half[i] || lo[i] > s.half[i]) return false;
                continue;
            }
            float inv = 1.0f / ld[i];
            float ta = (-s.half[i] - lo[i]) * inv, tb = (s.half[i] - lo[i]) * inv;
            if (ta > tb) std::swap(ta, tb);
            // The last face plane crossed on the way in is the one the ray enters through, so its
            // axis gives the normal.
            if (ta > t0) {
                t0 = ta;
                axis = i;
            }
            t1 = std::min(t1, tb);
            if (t0 > t1) return false;
        }
        if (axis < 0 || t0 < 0 || t0 > maxDistance) return false;
        t = t0;
        normal = s.axes[axis] * (ld[axis] > 0 ? -1.0f : 1.0f);
        return true;
    }
    case Core::Point: {
        Vector3 oc = o - s.center;
        // dir must be unit length, which makes the quadratic's leading term 1. From (-3, 0, 0)
        // along +x at a unit sphere on the origin, b is -3, c is 8 and h is 1, so the entry is at
        // 2.
        float b = glm::dot(oc, dir), c = glm::dot(oc, oc) - s.radius * s.radius;
        if (c <= 0) return false; // starts inside
        float h = b * b - c;
        if (h < 0) return false;
        float hit = -b - std::sqrt(h);
        if (hit < 0 || hit > maxDistance) return false;
        t = hit;
        normal = glm::normalize(o + dir * hit - s.center);
        return true;
    }
    case Core::Segment: {
        Vector3 pa = SegA(s), pb = SegB(s);
        Vector3 inside = ClosestOnSegment(pa, pb, o);
        if (glm::dot(o - inside, o - inside) <= s.radius * s.radius) return false;
        Vector3 ba = pb - pa, oa = o - pa;
        float baba = glm::dot(ba, ba), bard = glm::dot(ba, dir), baoa = glm::dot(ba, oa);
        float rdoa = glm::dot(dir, oa), oaoa = glm::dot(oa, oa);
        // The quadratic for the endless cylinder around the segment, multiplied through by baba so
        // the axis needs no normalising. qa near zero means a ray along the axis, which can enter
        // only through a cap.
        float qa = baba - bard * bard, qb = baba * rdoa - baoa * bard;
        float qc = baba * oaoa - baoa * baoa - s.radius * s.radius * baba;
        float hit = -1;
        if (qa > 1e-9f) {
            float h = qb * qb - qa * qc;
            // The end spheres lie within the endless cylinder, so a ray that misses it misses them
            // too.
            if (h < 0) return false;
            // y is the place along the axis times baba, so 0 to baba spans the segment; beyond
            // that the caps decide.
            float tb = (-qb - std::sqrt(h)) / qa, y = baoa + tb * bard;
            if (y > 0 && y < baba) hit = tb;
        }
        if (hit < 0) { // the caps: the nearer entry of the two end spheres
            for (Vector3 end : {pa, pb}) {
                Vector3 oc = o - end;
                float b = glm::dot(dir, oc), c = glm::dot(oc, oc) - s.radius * s.radius;
                float h = b * b - c;
                if (h < 0) continue;
                float te = -b - std::sqrt(h);
                if (te >= 0 && (hit < 0 || te < hit)) hit = te;
            }
        }
        if (hit < 0 || hit > maxDistance) return false;
        t = hit;
        Vector3 p = o + dir * hit;
        // Measuring from the nearest point of the segment gives the right normal for side and caps
        // alike.
        normal = glm::normalize(p - ClosestOnSegment(pa, pb, p));
        return true;
    }
    }
    return false;
}

// A sphere or capsule is thinnest across its diameter, a box along its shortest side: 2 x 0.2 x 4
// gives 0.2.
float MinThickness(const WorldShape& s) {
    if (CoreOf(s) != Core::Box) return 2.0f * s.radius;
    return 2.0f * std::min({s.half.x, s.half.y, s.half.z});
}

} // namespace ty
