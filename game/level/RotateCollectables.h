// Spins a collectable endlessly: adds `rotateDirection` every 2 s about its local axes.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace ty {

class RotateCollectables : public Component {
public:
    Vector3 rotateDirection{0, 30, 0};
    // The running tween's handle (`Tween d`) is added with the tween engine.
    void Start() override;
};

} // namespace ty
