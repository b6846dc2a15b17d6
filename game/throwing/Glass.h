// A glass pane that shatters when a thrown spear ("Throwable(Clone)") enters it.
//
//   auto* g = pane->AddComponent<Glass>();   // beside its trigger BoxCollider
//   g->glass = intact;  g->glassParts = pieces;
#pragma once

#include "platform/Component.h"

namespace ty {

class Collider;

class Glass : public Component {
  public:
    Ref<GameObject> glass;                         // the intact pane, hidden on breaking
    Ref<GameObject> glassParts;                    // the pieces, shown on breaking
    void OnTriggerEnter(Collider& other) override; // logs the entrant; breaks for a spear
};

} // namespace ty
