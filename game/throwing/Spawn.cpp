/*
 * Caches the body beside it at Start and writes velocities to it; without a body, MoveWithVelocity
 * does nothing.
 */
#include "game/throwing/Spawn.h"

#include "platform/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace ty {

void Spawn::Start() { rigidbody = GetComponent<Rigidbody>(); }

void Spawn::MoveWithVelocity(Vector3 velocity) {
    if (Rigidbody* body = rigidbody.get()) body->velocity = velocity;
}

} // namespace ty
