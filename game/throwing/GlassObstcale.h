// A randomised pair of glass obstacle groups; decides whether the opponent aims at it.
//
//   auto* o = gate->AddComponent<GlassObstcale>();
//   o->LeftObstcale = left;  o->RightObstcale = right;   // variants from childorder::glassGroup
#pragma once

#include "platform/Component.h"

namespace ty {

class GlassObstcale : public Component {
  public:
    Ref<GameObject> LeftObstcale;  // left variants
    Ref<GameObject> RightObstcale; // right variants
    bool shouldEnemyHit = false;   // left variants 1 to 3 only
    void Start() override;         // draws the side and the variant, logs "value is N"
};

} // namespace ty
