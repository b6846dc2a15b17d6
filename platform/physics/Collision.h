// What a solid contact tells each side in OnCollisionEnter.
//
//   void Target::OnCollisionEnter(Collision& c) {
//       if (c.gameObject->CompareTag("Canon")) HitTarget();
//   }
//
// Everything is seen from the receiving side: `collider` and `gameObject` are the other's.
#pragma once

#include "platform/Math.h"

namespace ty {

class Collider;
class GameObject;

struct Collision {
    Collider* collider = nullptr;     // the other collider
    GameObject* gameObject = nullptr; // the other collider's object
    Vector3 point{0.0f};              // a world point of the contact
    Vector3 normal{0.0f};             // unit, from the other's surface toward the receiver
    Vector3 relativeVelocity{0.0f};   // receiver's velocity minus the other's, at contact
};

} // namespace ty
