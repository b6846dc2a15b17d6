// The physics of one World: bodies, contacts and ray casts, run in fixed steps.
//
//   PhysicsWorld& physics = world.System<PhysicsWorld>();
//   physics.gravity = {0, -9.81f, 0};
//   RayHit hit = physics.Raycast(ray, 100);
//
// Each fixed step moves dynamic bodies (gravity, forces, velocity; stopped by solid
// colliders, swept so that fast bodies cannot pass through thin ones), then reports:
//   - trigger enter/exit, once per pair, when at least one side has a Rigidbody;
//   - collision enter, once when a solid pair starts touching, when at least one side is a
//     dynamic body.
// Messages go to every component (enabled or not) of the collider's object and, when the
// body sits on an ancestor, of the body's object too. A collider that is disabled,
// deactivated or destroyed leaves its pairs silently: no exit is reported for it.
// A collider destroyed inside a callback reports nothing more, even in the same step.
//
// Static colliders (no body) sit in a bounding-volume tree. One moved by its Transform is
// picked up at once when a body comes near it in a step or a ray reaches it in a later
// frame (each static is checked at most once per frame and once per step), and otherwise
// within a few steps (32 are checked per step, round the list); SyncTransforms checks
// them all now. Give a collider that moves all the time a kinematic Rigidbody. A shape is
// made again only once its transform chain has marked a change (platform/ChangeMarks.h) or
// its collider's own values differ, or a step moved its body; a static that only turned about
// its own origin is made when something next reads it.
#pragma once

#include "platform/FrameSystem.h"
#include "platform/Math.h"
#include "platform/physics/Ray.h"

#include <cstddef>
#include <memory>

namespace ty {

class Collider;
class Rigidbody;

class PhysicsWorld : public FrameSystem {
  public:
    static constexpr SystemOrder kOrder = SystemOrder::Physics;

    PhysicsWorld();
    ~PhysicsWorld() override;

    Vector3 gravity{0.0f, -9.81f, 0.0f};

    // One fixed step of `dt` seconds: move bodies, then report contacts.
    void FixedStep(World& world, double dt) override;
    // A new frame: statics are checked against their transforms again when next reached.
    void EarlyUpdate(World& world) override;
    void SceneUnloading(World& world) override;

    // Nearest hit within `maxDistance`, triggers included.
    RayHit Raycast(const Ray& ray, float maxDistance) const;
    void SyncTransforms();

    size_t colliderCount() const;
    size_t staticCount() const;
    size_t triggerPairCount() const; // trigger pairs overlapping after the last step
    size_t contactPairCount() const; // solid pairs touching after the last step

    // Called by colliders and bodies as they come and go.
    void Add(Collider* collider);
    void Remove(Collider* collider);
    void AddBody(Rigidbody* body);
    void RemoveBody(Rigidbody* body);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace ty
