// Pallets removed from the course when a "Canon" object enters them.
//
//   pallets->AddComponent<PalletsCollision>();   // beside their trigger volume
#pragma once

#include "platform/Component.h"

namespace ty {

class Collider;

class PalletsCollision : public Component {
  public:
    void OnTriggerEnter(Collider& other) override; // "Canon": destroys these pallets
};

} // namespace ty
