// Slow motion: drops the time scale and lets it climb back to 1 over real time.
#pragma once

#include "platform/Component.h"

namespace ty {

class SlowMoManager : public Component {
public:
    float timeScale = 0.05f;
    float effectTime = 2.0f;

    void DoSlowMotionEffect();
    void Update() override;
};

} // namespace ty
