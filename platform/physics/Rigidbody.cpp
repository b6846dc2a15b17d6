/*
 * Turns pushes into velocity changes and keeps the body enrolled with its world's PhysicsWorld;
 * Force pushes only add up here until the next step.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace ty {

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    // A mass of zero or less counts as 1, so an impulse never divides by zero.
    float m = mass > 0 ? mass : 1.0f;
    switch (mode) {
    case ForceMode::Force:
        pendingForce_ += force;
        break;
    case ForceMode::Impulse:
        velocity += force / m;
        break;
    case ForceMode::VelocityChange:
        velocity += force;
        break;
    }
}

Vector3 Rigidbody::position() const { return transform()->position(); }

bool Rigidbody::isSimulated() const {
    return !isKinematic && !destroyRequested() && gameObject()->activeInHierarchy();
}

void Rigidbody::OnEnable() {
    // OnDisable can return early with the flag still set, so a later enable must not add the body
    // twice.
    if (registered_) return;
    registered_ = true;
    gameObject()->world().System<PhysicsWorld>().AddBody(this);
}

void Rigidbody::OnDisable() {
    // A body cannot be switched off on its own: only deactivation or destruction end it.
    if (!destroyRequested() && gameObject()->activeInHierarchy()) return;
    if (!registered_) return;
    registered_ = false;
    if (PhysicsWorld* p = gameObject()->world().FindSystem<PhysicsWorld>()) p->RemoveBody(this);
}

} // namespace ty
