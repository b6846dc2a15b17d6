// The result panels behind UIManager's face: the lost and won panels, the level label, the
// claim control's pulse and the success and failure haptics.
//
//   ResultPanels panels{uiManager};
//   panels.ShowGameWonPanel(); // level-finished (true, 0), the play screen hidden
#pragma once

namespace ty {

class UIManager;

class ResultPanels {
  public:
    explicit ResultPanels(UIManager& owner) : ui_(owner) {}

    void ShowGameOverPanel();
    void ShowGameWonPanel();
    void HideGameOverPanelPanel();
    void UpadteCurrentLevelText(int level);
    void AnimateClaimDoubledCoins();
    bool IsVibrationOn();
    void VibrateSuccessHaptics();
    void VibrateFailureHaptics();

  private:
    void HidePlayScreen();

    UIManager& ui_;
};

} // namespace ty
