// What the joust's views follow and look at: points the rig keeps on the riders' visible
// bodies (a fallen rider's ragdoll), between them, and behind the rearmost of them.
//
//   auto* targets = node->AddComponent<JoustFraming>();
//   targets->player = playerRider;                 // the final opponent is found on the road
//   view->follow = targets->rear;  view->lookAt = targets->between;
//
// Placed each LateUpdate, before the camera brain reads them. Nothing of the game reads
// these nodes.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace ty {
class CharacterControl;
class VirtualCamera;
} // namespace ty

namespace ty::content {

class JoustFraming : public Component {
  public:
    Ref<CharacterControl> player;
    Ref<Transform> playerBody, rivalBody, between, rear;

    void LateUpdate() override;

  private:
    Ref<CharacterControl> rival_;
};

// Swings a view around its target, a slow move that starts when the view is first raised
// above its resting priority: the follow offset turns about +y (and its radius and height
// ease) from `fromOffset` to `toOffset`, while the point looked at (`look`, which the view
// looks at) slides from `lookFrom` to `lookTo`. It ends exactly on `toOffset` and `lookTo`.
class OrbitRig : public Component {
  public:
    Ref<VirtualCamera> view;
    Ref<Transform> look, lookFrom, lookTo;
    Vector3 fromOffset{-7, 2, 2};
    Vector3 toOffset{0, 5, -12};
    float seconds = 8; // scaled time

    void LateUpdate() override;

  private:
    float elapsed_ = 0;
};

} // namespace ty::content
