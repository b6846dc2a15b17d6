// A moving body: integrated by the physics world (dynamic) or moved by its Transform
// (kinematic). Colliders on its object and on its children move with it.
//
//   auto* rb = spear->AddComponent<Rigidbody>();
//   rb->useGravity = false;
//   rb->velocity = (aim - p) * 10.0f;
//   shieldBody->isKinematic = false;        // now falls under physics
//   rb->AddForce({0, 5, 0}, ForceMode::Impulse);
//
// Bodies have no rotation of their own: physics moves positions only. A body cannot be
// disabled (as in the engine the game was designed for); deactivate or destroy it instead.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace ty {

enum class ForceMode {
    Force,         // continuous, mass-scaled, over the next step
    Impulse,       // velocity += v / mass, now
    VelocityChange // velocity += v, now
};

class Rigidbody : public Component {
  public:
    Vector3 velocity{0.0f};
    float mass = 1.0f;
    float drag = 0.0f; // linear damping per second
    bool useGravity = true;
    bool isKinematic = false;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddImpulse(Vector3 impulse) { AddForce(impulse, ForceMode::Impulse); }
    Vector3 position() const;
    // Dynamic, on an active object and not being destroyed.
    bool isSimulated() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    Vector3 pendingForce_{0.0f}; // sum of Force-mode pushes until the next step
    bool registered_ = false;
};

} // namespace ty
