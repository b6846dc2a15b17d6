// The component on a thrown projectile: remembers its rigid body.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

#include <string>

namespace ty {

class Rigidbody;

class Spawn : public Component {
public:
    std::string stickTag;
    Ref<Rigidbody> rigidbody;

    void Start() override;
    void MoveWithVelocity(Vector3 velocity);
};

} // namespace ty
