// World-space collision shapes and the exact tests between them (internal to physics).
//
//   WorldShape a = MakeWorldShape(collider);
//   if (Overlap(a, b)) ...;  Contact c; if (FindContact(a, b, c)) push a by c.normal * c.depth;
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

WorldShape MakeWorldShape(const Collider& collider);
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
