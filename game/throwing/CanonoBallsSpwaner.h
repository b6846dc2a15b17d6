// Spawns a cannon ball where a touch begins.
#pragma once

#include "platform/Component.h"
#include "platform/Scene.h"

namespace ty {

class CanonoBallsSpwaner : public Component {
public:
    const Prefab* CanonBallPrefab = nullptr;
    void Update() override;
};

} // namespace ty
