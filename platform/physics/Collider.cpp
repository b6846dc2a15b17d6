/*
 * Ties a collider to its world's physics: it registers while enabled, and its bounds and body are
 * worked out afresh on each call.
 */
#include "platform/physics/Collider.h"

#include "platform/CachedCast.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Shapes.h"

namespace ty {

Bounds Collider::bounds() const { return MakeWorldShape(*this).aabb; }

Rigidbody* Collider::attachedRigidbody() const {
    // Nearest first, own object included; a body marked for destruction is passed over, so one
    // higher up may be found.
    for (const Transform* t = transform(); t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (auto* rb = CachedCast<Rigidbody>(c.get()); rb && !rb->destroyRequested()) return rb;
    return nullptr;
}

void Collider::OnEnable() { gameObject()->world().System<PhysicsWorld>().Add(this); }
void Collider::OnDisable() {
    // With no physics system there is nothing to leave.
    if (PhysicsWorld* p = gameObject()->world().FindSystem<PhysicsWorld>()) p->Remove(this);
}

} // namespace ty
