// The start screen behind UIManager's face: the pulsing tap-to-start control, and the lost
// panel's retry and main-menu controls.
//
//   StartScreen start{uiManager};
//   start.TapToStartClicked(); // the run starts, the start controls go
#pragma once

namespace ty {

class UIManager;

class StartScreen {
  public:
    explicit StartScreen(UIManager& owner) : ui_(owner) {}

    void AnimateTapToStart();
    void TapToStartClicked();
    void Retry();
    void GoToMainMenu();
    void HideClickedUI();

  private:
    UIManager& ui_;
};

} // namespace ty
