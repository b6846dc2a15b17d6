/*
 * Two components that react to a rider's fall. One shakes the camera and adds a flash when the
 * rival's ragdoll takes the place of its knight. The other waits for a ragdoll to reach the road,
 * then holds its child parts there while the body falls on, until that is stopped too.
 */
#include "content/JoustEffects.h"

#include "game/rider/CharacterControl.h"
#include "platform/ChangeMarks.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/camera/CameraBrain.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/FeedbackSystem.h"

namespace ty::content {

void ClashFlash::Update() {
    CharacterControl* r = rival.get();
    if (played_ || !r) return;
    GameObject* knight = r->originalCharacter.get();
    GameObject* doll = r->ragDoll.get();
    // Both halves of the swap are needed: a rival hidden altogether, with no active ragdoll, does
    // not count.
    if (!knight || knight->activeInHierarchy() || !doll || !doll->activeInHierarchy()) return;
    played_ = true;
    World& world = gameObject()->world();
    world.System<CameraBrain>().Shake(shake, shakeSeconds);
    world.System<FeedbackSystem>().Add(flash);
}

void RagdollRest::Start() {
    Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i)
        offsets_.push_back(t->GetChild(i)->localPosition());
}

void RagdollRest::LateUpdate() {
    Transform* t = transform();
    if (t->parent()) return; // still carried by its rider
    if (!landed_) {
        Vector3 p = t->position();
        if (p.y - halfHeight > groundY) return;
        landed_ = true;
        rest_ = {p.x, groundY + halfHeight, p.z};
    }
    if (!stopped_ && t->position().y < groundY - stopDepth) Stop();
    if (placedStamp_ != 0 && !t->SubtreeChangedSince(placedStamp_)) return;
    const Quaternion r = t->rotation();
    // SetPosition on each child, with the ragdoll's inverse made once for all of them.
    const Matrix4 toLocal = glm::inverse(t->localToWorldMatrix());
    for (int i = 0; i < t->childCount() && i < static_cast<int>(offsets_.size()); ++i) {
        // The resting point is fixed but the rotation is the body's current one, so the parts
        // still turn with it.
        const Vector3 world = rest_ + r * offsets_[static_cast<size_t>(i)];
        t->GetChild(i)->SetLocalPosition(Vector3(toLocal * Vector4(world, 1.0f)));
    }
    // Stamped after the writes above, so they don't count as a change next frame.
    placedStamp_ = ChangeMarks::StampSubtrees();
}

void RagdollRest::Stop() {
    stopped_ = true;
    if (auto* body = GetComponent<Rigidbody>()) {
        body->isKinematic = true;
        body->velocity = Vector3{0.0f};
    }
}

} // namespace ty::content
