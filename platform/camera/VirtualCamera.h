// A view that the camera brain may show: a priority and a simple follow/look-at rig.
//
//   auto* vcam = obj->AddComponent<VirtualCamera>();
//   vcam->follow = player->transform();  vcam->followOffset = {0, 4, -8};
//   vcam->lookAt = player->transform();
//   vcam->priority = 101;                 // the live view of highest priority is shown
//
// Position: follow's world position + followOffset in WORLD axes (the road runs along +z,
// so the offset reads the same for every rider); without follow, the object's own position.
// Rotation: looks at lookAt's world position; without lookAt, the object's own rotation.
// While it has a follow or a lookAt target, the rig also places the object's Transform.
// Live: enabled and on an active object.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

#include <cstdint>

namespace ty {

class Transform;

// A camera placement the brain blends between.
struct CameraPose {
    Vector3 position{0.0f};
    Quaternion rotation = kIdentity;
    float fieldOfView = 60.0f;
    bool looks = false; // aimed at `look` (a lookAt target's position)
    Vector3 look{0.0f};
};

class VirtualCamera : public Component {
  public:
    int priority = 10;
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    Vector3 followOffset{0.0f};
    float fieldOfView = 60.0f;
    // Seconds of scaled time the brain takes to blend into this view; below 0 its default.
    float blendIn = -1.0f;
    // Blend into this view by carrying the point looked at from the old view's to this
    // one's (both must look at something), so what both frame stays in the picture on the
    // way, instead of turning the camera's rotation.
    bool blendByLook = false;

    bool isLive() const { return isActiveAndEnabled(); }
    // Where this view puts the camera now (also moves the object when rigged).
    CameraPose UpdatePose();

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class CameraBrain;
    uint64_t activation_ = 0; // order of the latest OnEnable, for priority ties
};

} // namespace ty
