// Paces an opponent: once level with the player it rides at 125.
#pragma once

#include "platform/Component.h"

namespace ty {

class OpponentSpeedDamper : public Component {
  public:
    Ref<GameObject> player;
    bool isAlive = true;

    void Start() override;
    void Update() override;
};

} // namespace ty
