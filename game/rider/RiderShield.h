// The carried shield behind CharacterControl's face: picked up, shown on the rider, taking
// one hit (then 1.5 s safe), kept for a second duel, dropped to fall away.
//
//   RiderShield shield{rider};
//   if (rider.isShieldActive) shield.TakeHit();
#pragma once

#include "platform/Routine.h"

namespace ty {

class CharacterControl;
class GameObject;

class RiderShield {
  public:
    explicit RiderShield(CharacterControl& owner) : rider_(owner) {}

    void OnShield(GameObject& pickup);
    void TakeHit();
    void KeepForDuel();
    void AttachShield();
    void DropShield();
    Routine EnableDeath();
    Routine DeactivateShield();

  private:
    CharacterControl& rider_;
};

} // namespace ty
