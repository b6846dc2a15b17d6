#include "game/ui/UIManager.h"

namespace ty {

void UIManager::Start() {  }
void UIManager::Update() {  }
void UIManager::IncreaseProgress(float amount) { (void)amount;  }
void UIManager::DecreaseProgress(float amount) { (void)amount;  }
bool UIManager::isTapProgressFull() { return false; }
bool UIManager::isTapProgressEmpty() { return false; }
void UIManager::HideProgress() {  }
void UIManager::ShowStreakUI() {  }
void UIManager::HideStreakText() {  }
void UIManager::IncreaseBrainScale(float amount) { (void)amount;  }
void UIManager::DecreaseBrainScale(float amount) { (void)amount;  }
float UIManager::GetBrainScaleAmount() { return 0; }
bool UIManager::IsBrainScaleEmpty() { return false; }
void UIManager::IncreaseOpponentBrainScale(float amount) { (void)amount;  }
void UIManager::DecreaseOpponentBrainScale(float amount) { (void)amount;  }
float UIManager::GetOpponentBrainScaleAmount() { return 0; }
bool UIManager::IsOpponentBrainScaleEmpty() { return false; }
void UIManager::ShakePlayerScale() {  }
void UIManager::ShowHitEffect() {  }
void UIManager::ShowTurbo() {  }
void UIManager::ShowGameOverPanel() {  }
void UIManager::ShowGameWonPanel() {  }
void UIManager::HideGameOverPanelPanel() {  }
void UIManager::UpadteCurrentLevelText(int level) { (void)level;  }
bool UIManager::IsVibrationOn() { return false; }
void UIManager::VibrateSuccessHaptics() {  }
void UIManager::VibrateFailureHaptics() {  }
void UIManager::UpdateMoneyUI() {  }
void UIManager::UpdateTempMoneyUI(double val) { (void)val;  }
void UIManager::ShowMoneyHolder() {  }
void UIManager::HideMoneyHolder() {  }
void UIManager::LuckWheelClikced() {  }
void UIManager::AddWheelScore() {  }
void UIManager::AddWheelScoreWithoutAds() {  }
void UIManager::SetupSettings() {  }
void UIManager::ToggleSound(bool OnOff) { (void)OnOff;  }
void UIManager::ToggleMusic(bool OnOff) { (void)OnOff;  }
void UIManager::ToggleVibration(bool OnOff) { (void)OnOff;  }
void UIManager::SoundSettingClicked() {  }
void UIManager::MusicSettingClicked() {  }
void UIManager::VibrationSettingClicked() {  }
void UIManager::ShowSettingsMenu() {  }
void UIManager::HideSettingsPanel() {  }
void UIManager::HideSettings() {  }
void UIManager::openRateURL() {  }
void UIManager::FacebookSettingClicked() {  }
void UIManager::InstagramSettingClicked() {  }
void UIManager::TwitterSettingClicked() {  }
void UIManager::ShuffleVideoPlayer() {  }
void UIManager::openCurrentPromoURL() {  }
void UIManager::Share() {  }
void UIManager::TapToStartClicked() {  }
void UIManager::Retry() {  }
void UIManager::GoToMainMenu() {  }
void UIManager::HideClickedUI() {  }
Routine UIManager::StreakBlinking() { return {}; }
void UIManager::AnimateClaimDoubledCoins() {  }
void UIManager::UpdateMultipliedWheelText() {  }
Routine UIManager::JumptoNextLevel() { return {}; }
void UIManager::NextLevel() {  }
void UIManager::ShowHideAdsRating() {  }
void UIManager::AnimateTapToStart() {  }
void UIManager::WheelMotion() {  }

} // namespace ty
