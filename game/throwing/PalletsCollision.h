// Pallets removed from the course when a "Canon" object enters them.
#pragma once

#include "platform/Component.h"

namespace ty {

class Collider;

class PalletsCollision : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
};

} // namespace ty
