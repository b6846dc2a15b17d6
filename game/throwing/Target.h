// A target that flips between showing green and red each time a "Canon" object strikes it.
//
//   auto* t = gate->AddComponent<Target>();   // beside the solid collider a spear strikes
//   t->greenTarget = green;  t->redTarget = red;
//   t->rightObstcale = right;  t->LeftObstcale = left;   // right: childorder::targetGroup
//
// At Start a rotatable target shows one group and one of its children (never the last),
// then shows green turned to 180 degrees with a blue spear. The opponent aims at it while
// `isGreen` is false.
#pragma once

#include "platform/Component.h"
#include "platform/tween/Tween.h"

namespace ty {

struct Collision;

class Target : public Component {
  public:
    Ref<GameObject> greenTarget;   // shown while green
    Ref<GameObject> redTarget;     // shown while red
    Ref<GameObject> rightObstcale; // right group; carries the spear prop (childorder::targetGroup)
    Ref<GameObject> LeftObstcale;  // left group
    bool isGreen = true;           // true exactly while red shows (the next hit turns green)
    bool isgood = false;           // nothing reads it
    bool isRotatableTarget = true; // false: no groups, no turning, only the colours flip
    bool isHitOnce = false;        // nothing reads it

    void Start() override;                                // draws the group, then one flip
    void OnCollisionEnter(Collision& collision) override; // logs "hit"; "Canon" flips it

  private:
    void HitTarget();

    Tween rotationTween; // the turn in progress, if any
};

} // namespace ty
