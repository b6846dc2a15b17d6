// The player's own path behind CharacterControl's face: the run sound and the first lance
// segments, hits that cost brain scale and a segment, money and lance extensions, the tap
// phase of the duel, and the fall that ends the run.
//
//   PlayerPath player{rider};
//   player.OnMoney(coin);   // +1 level score, the wallet and the money label
#pragma once

namespace ty {

class CharacterControl;
class GameObject;

class PlayerPath {
  public:
    explicit PlayerPath(CharacterControl& owner) : rider_(owner) {}

    void StartRunning();
    void GameOver();
    void OnHit();
    void OnMoney(GameObject& item);
    void OnGoodCollectable(GameObject& item);
    void TapPhase();
    void TurnGray();

  private:
    CharacterControl& rider_;
};

} // namespace ty
