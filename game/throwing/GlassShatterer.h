// A trigger volume that breaks its parent's glass when a "Canon" object enters.
//
//   wall/                  the parent
//     Shatterer            trigger + GlassShatterer (hidden once it has broken the glass)
//     Broken               childorder::shatterWall::kBroken: shown; its children's mesh colliders
//     are switched off
#pragma once

#include "platform/Component.h"

namespace ty {

class Collider;

class GlassShatterer : public Component {
  public:
    void OnTriggerEnter(Collider& other) override; // "Canon": sound, hide, show the shards
};

} // namespace ty
