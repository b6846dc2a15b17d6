// A door that each "Canon" entry opens or closes; child 3 holds the blocking volume.
#pragma once

#include "platform/Component.h"
#include "platform/tween/Tween.h"

namespace ty {

class Collider;

class DoorController : public Component {
public:
    Ref<GameObject> leftDoor;
    Ref<GameObject> rightDoor;
    bool isOpen = false;
    void OnTriggerEnter(Collider& other) override;

private:
    Tween rightDoorTween, leftDoorTween; // the swings in progress, if any
};

} // namespace ty
