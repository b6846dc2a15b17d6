// The final opponent's attack when it meets "battleGround" while the player is not winning.
#pragma once

#include "platform/Component.h"

namespace ty {

class Animator;
class Collider;

class FinalEnemy : public Component {
  public:
    Ref<Animator> anim;
    void OnTriggerEnter(Collider& other) override;
};

} // namespace ty
