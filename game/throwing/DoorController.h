// A door that each "Canon" entry opens or closes; childorder::door::kBlocker holds the
// blocking volume.
//
//   auto* d = door->AddComponent<DoorController>();   // beside its trigger volume
//   d->leftDoor = leftLeaf;  d->rightDoor = rightLeaf; // x scale 1 closed, 0 open
#pragma once

#include "platform/Component.h"
#include "platform/tween/Tween.h"

namespace ty {

class Collider;

class DoorController : public Component {
  public:
    Ref<GameObject> leftDoor;                      // leaf scaled in x over 0.5 s
    Ref<GameObject> rightDoor;                     // leaf scaled in x over 0.5 s
    bool isOpen = false;                           // closed at first
    void OnTriggerEnter(Collider& other) override; // logs the entrant; "Canon" toggles

  private:
    Tween rightDoorTween, leftDoorTween; // the swings in progress, if any
};

} // namespace ty
