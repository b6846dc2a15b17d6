// The coin pool behind CharacterControl's face: idle UI coins made at start-up that fly to
// the money counter when the level's money is claimed, and rejoin the pool on landing.
//
//   CoinPool coins{rider};
//   coins.PrepareCoins();
//   coins.AnimateCoins(12);
#pragma once

namespace ty {

class CharacterControl;

class CoinPool {
  public:
    explicit CoinPool(CharacterControl& owner) : rider_(owner) {}

    void PrepareCoins();
    // As many coins as the stage money, truncated.
    void AnimateCoins();
    void AnimateCoins(int amount);

  private:
    CharacterControl& rider_;
};

} // namespace ty
