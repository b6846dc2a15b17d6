// A glass pane that shatters when a thrown spear ("Throwable(Clone)") enters it.
#pragma once

#include "platform/Component.h"

namespace ty {

class Collider;

class Glass : public Component {
public:
    Ref<GameObject> glass;
    Ref<GameObject> glassParts;
    void OnTriggerEnter(Collider& other) override;
};

} // namespace ty
