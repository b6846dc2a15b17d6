// An opponent's own path behind CharacterControl's face: its first lance segment and brain
// scale, lance extensions, the fall when hit, the stop at the end of the road, and its
// replacement behind the player.
//
//   OpponentPath opponent{rider};
//   opponent.FallOpponent();   // the ragdoll flies, a replacement follows in 2 s
#pragma once

#include "platform/Routine.h"

namespace ty {

class CharacterControl;
class GameObject;

class OpponentPath {
  public:
    explicit OpponentPath(CharacterControl& owner) : rider_(owner) {}

    void StartRunning();
    // False when the opponent leaves the item for someone else.
    bool OnGoodCollectable(GameObject& item);
    void FallOpponent();
    void StopAtEnd();
    Routine ReviveOpponent();

  private:
    CharacterControl& rider_;
};

} // namespace ty
