// Spins a collectable endlessly: adds `rotateDirection` every 2 s about its local axes.
//
//   obj->AddComponent<RotateCollectables>()->rotateDirection = {0, 45, 0};
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/tween/Tween.h"

namespace ty {

class RotateCollectables : public Component {
  public:
    Vector3 rotateDirection{0, 30, 0};
    Tween d; // the endless spin, kept once started
    void Start() override;
};

} // namespace ty
