// Scene queries on the current world's physics.
//
//   Ray ray = Camera::main()->ScreenPointToRay(Input::pointerPosition());
//   if (RayHit hit = Physics::Raycast(ray)) Throw(hit.point);
//
// Casts meet enabled colliders on active objects, triggers included; the nearest wins.
#pragma once

#include "platform/physics/Ray.h"

#include <limits>

namespace ty::Physics {

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

RayHit Raycast(const Ray& ray, float maxDistance = kInfinity);
// Brings every static collider moved by its Transform up to date now (normally that is
// spread over a few steps; see PhysicsWorld).
void SyncTransforms();
Vector3 gravity();
void SetGravity(Vector3 g);

} // namespace ty::Physics
