/*
 * Forwards each call to the current world's PhysicsWorld, looked up every time, so nothing is kept
 * here.
 */
#include "platform/physics/Physics.h"

#include "platform/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace ty::Physics {

RayHit Raycast(const Ray& ray, float maxDistance) {
    return World::Current().System<PhysicsWorld>().Raycast(ray, maxDistance);
}
void SyncTransforms() { World::Current().System<PhysicsWorld>().SyncTransforms(); }
Vector3 gravity() { return World::Current().System<PhysicsWorld>().gravity; }
// FixedStep copies this as it begins, so a change made during a step waits for the next.
void SetGravity(Vector3 g) { World::Current().System<PhysicsWorld>().gravity = g; }

} // namespace ty::Physics
