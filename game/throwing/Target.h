// A target that flips between showing green and red each time a "Canon" object strikes it.
#pragma once

#include "platform/Component.h"
#include "platform/tween/Tween.h"

namespace ty {

struct Collision;

class Target : public Component {
public:
    Ref<GameObject> greenTarget;
    Ref<GameObject> redTarget;
    Ref<GameObject> rightObstcale;
    Ref<GameObject> LeftObstcale;
    bool isGreen = true;
    bool isgood = false;
    bool isRotatableTarget = true;
    bool isHitOnce = false;

    void Start() override;
    void OnCollisionEnter(Collision& collision) override;

private:
    void HitTarget();

    Tween rotationTween; // the turn in progress, if any
};

} // namespace ty
