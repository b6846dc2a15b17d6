// The component on a thrown projectile: remembers its rigid body.
//
//   projectileTemplate->AddComponent<Spawn>();   // beside a Rigidbody
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

#include <string>

namespace ty {

class Rigidbody;

class Spawn : public Component {
  public:
    std::string stickTag;     // set by content; nothing reads it
    Ref<Rigidbody> rigidbody; // its own body, taken at Start

    void Start() override;
    void MoveWithVelocity(Vector3 velocity); // sets the body's velocity
};

} // namespace ty
