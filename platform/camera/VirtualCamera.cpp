/*
 * Turns a follow/look-at rig into a pose, writing it to the Transform on the way; enabling and
 * disabling enter and withdraw the view at the world's CameraBrain.
 */
#include "platform/camera/VirtualCamera.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/camera/CameraBrain.h"

namespace ty {

CameraPose VirtualCamera::UpdatePose() {
    Transform* t = transform();
    Transform* f = follow.get();
    Transform* l = lookAt.get();
    // Moves first, so the look direction below starts from the new position.
    if (f) t->SetPosition(f->position() + followOffset);
    CameraPose pose;
    if (l) {
        Vector3 to = l->position() - t->position();
        // With the target at the camera there is no direction, so the old rotation stays.
        if (glm::length(to) > 1e-5f) t->SetRotation(LookRotation(to));
        pose.looks = true;
        pose.look = l->position();
    }
    pose.position = t->position();
    pose.rotation = t->rotation();
    pose.fieldOfView = fieldOfView;
    return pose;
}

void VirtualCamera::OnEnable() {
    gameObject()->world().System<CameraBrain>().AddVirtualCamera(this);
}
void VirtualCamera::OnDisable() {
    gameObject()->world().System<CameraBrain>().RemoveVirtualCamera(this);
}

} // namespace ty
