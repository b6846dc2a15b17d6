// The luck wheel behind UIManager's face: the pointer's sweep, its stop, the two reward
// claims and the step to the next level.
//
//   LuckWheel wheel{uiManager};
//   wheel.WheelMotion();      // every frame until the wheel is clicked
//   wheel.ShowPendingTurn();  // late in every frame: a pointer just shown takes its turn
//   wheel.AddWheelScore();    // the multiplied stage money, then the next level
#pragma once

#include "platform/Math.h"
#include "platform/Routine.h"

#include <string>

namespace ty {

class UIManager;

class LuckWheel {
  public:
    explicit LuckWheel(UIManager& owner) : ui_(owner) {}

    void WheelMotion();
    // Gives a pointer that has just shown the turn the sweep took while it was hidden.
    void ShowPendingTurn();
    void UpdateMultipliedWheelText();
    void LuckWheelClikced();
    void AddWheelScore();
    void AddWheelScoreWithoutAds();
    Routine JumptoNextLevel();
    void NextLevel();

    static constexpr double kCoinsAfter = 0.5;        // the claim to the coins' flight
    static constexpr double kReloadAfterCoins = 2.25; // the flight to the reload

  private:
    void CountUp(double from, double to);
    UIManager& ui_;
    // What the multiplied label was last given, so an unchanged amount is not formatted
    // again every frame of the sweep.
    double shownMoney_ = -1;
    std::string shownText_;
    // The pointer's turn as the sweep last wrote it, and from what angle: while the pointer
    // still holds it, the band comes from the angle without reading the turn back.
    Quaternion sweptTurn_{};
    float sweptAngle_ = 0;
    bool turnPending_ = false; // the pointer has yet to take sweptAngle_'s turn
};

} // namespace ty
