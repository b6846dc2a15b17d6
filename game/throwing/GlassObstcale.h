// A randomised pair of glass obstacle groups; decides whether the opponent aims at it.
#pragma once

#include "platform/Component.h"

namespace ty {

class GlassObstcale : public Component {
public:
    Ref<GameObject> LeftObstcale;
    Ref<GameObject> RightObstcale;
    bool shouldEnemyHit = false;
    void Start() override;
};

} // namespace ty
