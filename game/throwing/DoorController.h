// A door that each "Canon" entry opens or closes; child 3 holds the blocking volume.
#pragma once

#include "platform/Component.h"

namespace ty {

class Collider;

class DoorController : public Component {
public:
    Ref<GameObject> leftDoor;
    Ref<GameObject> rightDoor;
    bool isOpen = false;
    void OnTriggerEnter(Collider& other) override;
};

} // namespace ty
