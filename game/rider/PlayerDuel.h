// The joust behind CharacterControl's face: the end-of-road volumes ("End", "battleGround",
// "SecondBattle"), the tap meter's race, and the won and lost endings with their cameras.
//
//   PlayerDuel duel{rider};
//   duel.Begin();                        // at "End": the meter shows, the cameras move
//   if (duel.shouldKillOpponent()) ...   // the meter was filled in time
#pragma once

#include "platform/Routine.h"

namespace ty {

class CharacterControl;
class GameObject;

class PlayerDuel {
  public:
    explicit PlayerDuel(CharacterControl& owner) : rider_(owner) {}

    bool shouldKillOpponent() const { return shouldKillOpponent_; }
    // The player has reached "End" and the first duel has started.
    bool hasBegun() const { return begun_; }

    void Begin();
    void OnBattleGround();
    void OnSecondBattle();
    Routine StartJoustingBattle();
    Routine KillOpponent();
    Routine LostTapping();

    // Hides `model` and lets `doll` fall in its place, detached from the rider.
    static void ReleaseRagdoll(GameObject* model, GameObject* doll);

  private:
    CharacterControl& rider_;
    bool shouldKillOpponent_ = false;
    bool begun_ = false;    // "End" has started the first duel
    bool restaged_ = false; // "SecondBattle" has staged a duel that has had no outcome yet
};

} // namespace ty
