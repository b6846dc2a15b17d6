// Small content-only components and effect templates (pick-up bursts, cannon balls).
#pragma once

#include "platform/Component.h"
#include "platform/Scene.h"

namespace ty::content {

// Removes its object a while after it appears (effects the game leaves to look after themselves).
class Lifetime : public Component {
  public:
    float seconds = 1.0f;
    void Start() override;
};

const Prefab& MoneyBurstPrefab();   // a coin that pops up and sparkles where money was taken
const Prefab& PowerUpBurstPrefab(); // a flash where a lance extension was taken
const Prefab& CannonBallPrefab();   // tagged "Canon"; the rider's Shoot copies it
const Prefab& LanceSparkPrefab();   // a small flash where a lance segment appears
const Prefab& LostSegmentPrefab();  // a lance segment tumbling away

} // namespace ty::content
