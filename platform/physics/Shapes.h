// World-space collision shapes and the exact tests between them (internal to physics).
//
//   WorldShape a = MakeWorldShape(collider);
//   if (Overlap(a, b)) ...;  Contact c; if (FindContact(a, b, c)) push a by c.normal * c.depth;
//   WorldShape again = MakeWorldShape(collider, kept);  // reuses what did not change
//
// Every shape is a core (a box, a segment or a point) grown by a radius: a box has radius
// 0, a sphere is a point with a radius and a capsule a segment with one.
#pragma once

#include "platform/physics/Collider.h"

namespace ty {

struct WorldShape {
    Vector3 center{0.0f};
    glm::mat3 axes{1.0f}; // unit world axes of the core; a segment runs along axes[0]
    Vector3 half{0.0f};   // half extents of the core along those axes
    float radius = 0;
    Bounds aabb;

    void Translate(Vector3 d) {
        center += d;
        aabb.min += d;
        aabb.max += d;
    }
};

struct Contact {
    Vector3 normal{0.0f}; // unit, from b toward a
    float depth = 0;      // how far a must move along normal to separate
    Vector3 point{0.0f};
};

// A collider's own sizes (a box's three, a sphere's radius, a capsule's radius and height, the
// rest zero) and its kind, a capsule's direction above it: what its shape is made from besides
// the transform, as numbers compared bit for bit.
struct ShapeSizes {
    float values[3]{};
    int32_t kind = -1;
};
// `kind` is c.shapeKind(), for a caller that keeps it.
inline ShapeSizes SizesOf(const Collider& c, ShapeKind kind) {
    ShapeSizes s;
    s.kind = static_cast<int32_t>(kind);
    switch (kind) {
    case ShapeKind::Box: {
        Vector3 size = static_cast<const BoxCollider&>(c).size;
        s.values[0] = size.x;
        s.values[1] = size.y;
        s.values[2] = size.z;
        break;
    }
    case ShapeKind::Sphere:
        s.values[0] = static_cast<const SphereCollider&>(c).radius;
        break;
    case ShapeKind::Capsule: {
        const auto& cap = static_cast<const CapsuleCollider&>(c);
        s.values[0] = cap.radius;
        s.values[1] = cap.height;
        s.kind += 256 * cap.direction;
        break;
    }
    }
    return s;
}
inline ShapeSizes SizesOf(const Collider& c) { return SizesOf(c, c.shapeKind()); }

// What a shape's axes, core and reach follow from: the world matrix's linear part and the
// collider's own fields, with the result last made from them. A collider that only moved
// (or turns exactly like the one made before it) is made again from its centre alone.
struct KeptFrame {
    struct Key {
        float linear[9]{};
        float fields[3]{};
        int32_t kind = -1; // the shape kind, and a capsule's direction above it
        bool operator==(const Key& o) const;
    } key;
    glm::mat3 axes{1.0f};
    Vector3 half{0.0f};
    float radius = 0;
    Vector3 reach{0.0f}; // half the size of the bounds
};

WorldShape MakeWorldShape(const Collider& collider);
// The same shape, bit for bit, from `kept` when its key matches, else from `shared` (the
// frame another collider left); what is made anew is left in both.
WorldShape MakeWorldShape(const Collider& collider, KeptFrame& kept, KeptFrame* shared = nullptr);
void ComputeBounds(WorldShape& shape);
bool Overlap(const WorldShape& a, const WorldShape& b);
bool FindContact(const WorldShape& a, const WorldShape& b, Contact& out);
// Entry distance of a ray (unit direction) into the shape, within maxDistance; rays that
// start inside the shape do not hit it.
bool RayShape(const WorldShape& s, Vector3 origin, Vector3 dir, float maxDistance, float& t,
              Vector3& normal);
// Thickness of the shape's thinnest direction (for sweeping fast bodies).
float MinThickness(const WorldShape& s);

} // namespace ty
