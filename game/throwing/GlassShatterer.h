// A trigger volume that breaks its parent's glass when a "Canon" object enters.
#pragma once

#include "platform/Component.h"

namespace ty {

class Collider;

class GlassShatterer : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
};

} // namespace ty
