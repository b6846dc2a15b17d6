// The HUD meters behind UIManager's face: the tap meter, the two brain scales, the streak
// display, the hit vignette and the turbo badge. Reads and writes the UIManager's fields.
//
//   HudMeters hud{uiManager};
//   hud.IncreaseBrainScale(0.6f); // tweens the fill up by 0.6 / 1.5
#pragma once

#include "platform/Routine.h"

namespace ty {

class UIManager;

class HudMeters {
  public:
    explicit HudMeters(UIManager& owner) : ui_(owner) {}

    void IncreaseProgress(float amount);
    void DecreaseProgress(float amount);
    bool isTapProgressFull();
    bool isTapProgressEmpty();
    void HideProgress();
    void ShowStreakUI();
    Routine StreakBlinking();
    void HideStreakText();
    void IncreaseBrainScale(float amount);
    void DecreaseBrainScale(float amount);
    float GetBrainScaleAmount();
    bool IsBrainScaleEmpty();
    void IncreaseOpponentBrainScale(float amount);
    void DecreaseOpponentBrainScale(float amount);
    float GetOpponentBrainScaleAmount();
    bool IsOpponentBrainScaleEmpty();
    void ShakePlayerScale();
    void ShowHitEffect();
    void ShowTurbo();

  private:
    UIManager& ui_;
};

} // namespace ty
