// Collision volumes: boxes, spheres, capsules, and mesh colliders approximated by a box.
//
//   auto* box = go->AddComponent<BoxCollider>();
//   box->size = {2, 1, 2};  box->isTrigger = true;
//   box->SetEnabled(false);            // reports nothing and is hit by nothing
//   Destroy(box);                      // the object stays and keeps moving, without a volume
//
// Shapes are in the object's local space (scaled by its lossy scale) and follow its
// Transform every physics step. A collider on an object with a Rigidbody, or under one,
// moves with that body; one without is static (see PhysicsWorld for how static moves are
// picked up).
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

#include <cstdint>

namespace ty {

class Rigidbody;

// An axis-aligned box in world space.
struct Bounds {
    Vector3 min{0.0f};
    Vector3 max{0.0f};

    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }
    Vector3 extents() const { return (max - min) * 0.5f; }
    bool Contains(Vector3 p) const {
        return glm::all(glm::lessThanEqual(min, p)) && glm::all(glm::lessThanEqual(p, max));
    }
    // Plain comparisons: the broadphase asks this most of all, and glm's vector form is not
    // always inlined.
    bool Intersects(const Bounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
};

enum class ShapeKind : uint8_t { Box, Sphere, Capsule };

class Collider : public Component {
  public:
    bool isTrigger = false; // reports enter/exit and lets things through
    Vector3 center{0.0f};   // local offset of the shape

    // World axis-aligned bounds of the shape now.
    Bounds bounds() const;
    // The body on this object or the nearest ancestor that has one; null when static.
    Rigidbody* attachedRigidbody() const;
    virtual ShapeKind shapeKind() const = 0;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    int32_t slot_ = -1; // index in the physics world while registered
};

class BoxCollider : public Collider {
  public:
    Vector3 size{1.0f}; // full local size
    ShapeKind shapeKind() const override { return ShapeKind::Box; }
};

// Stands in for a mesh by its local bounding box (`size` about `center`).
class MeshCollider : public BoxCollider {};

class SphereCollider : public Collider {
  public:
    float radius = 0.5f; // scaled by the largest axis of the object's scale
    ShapeKind shapeKind() const override { return ShapeKind::Sphere; }
};

class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.0f; // end to end, caps included
    int direction = 1;   // local axis of the height: 0 x, 1 y, 2 z
    ShapeKind shapeKind() const override { return ShapeKind::Capsule; }
};

} // namespace ty
