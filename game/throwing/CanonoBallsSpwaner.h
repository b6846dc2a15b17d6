// Spawns a cannon ball where a touch begins.
//
//   spawner->AddComponent<CanonoBallsSpwaner>()->CanonBallPrefab = &ball;
//
// The first touch, as it lands, copies the ball at the camera-plane point under it, at z 0.
#pragma once

#include "platform/Component.h"
#include "platform/Scene.h"

namespace ty {

class CanonoBallsSpwaner : public Component {
  public:
    const Prefab* CanonBallPrefab = nullptr; // the ball template (tagged "Canon")
    void Update() override;                  // one ball per touch that began this frame
};

} // namespace ty
