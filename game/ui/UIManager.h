// The scene's one user-interface component: HUD meters, result panels, level label,
// haptics, money labels, luck wheel and reward claim, settings and outbound links, and
// the start screen. This is the face the scene and the game call; each concern's work is
// done by a plain helper it owns (HudMeters, ResultPanels, LuckWheel, SettingsLinks,
// StartScreen, MoneyLabels), which reads and writes the fields below.
//
//   GameController::Instance->uIManager->IncreaseProgress(0.08f);
#pragma once

#include "game/ui/HudMeters.h"
#include "game/ui/LuckWheel.h"
#include "game/ui/MoneyLabels.h"
#include "game/ui/ResultPanels.h"
#include "game/ui/SettingsLinks.h"
#include "game/ui/StartScreen.h"
#include "platform/Component.h"
#include "platform/Math.h"

#include <string>
#include <vector>

namespace ty {

class GameController;
class FeedbackPlayer;
class Image;
class Text;
class RectTransform;
class Animator;
class VideoPlayer;
class PostProcessVolume;
class CharacterControl;
class MoneyCountUp;
class LevelCurtain;

class UIManager : public Component {
  public:
    // Settings of the scene content (store page, social pages), never literals in code.
    std::string packageName;
    std::string storeBaseUrl;    // e.g. "https://play.example.com"
    std::string facebookBaseUrl; // e.g. "https://www.facebook.example"
    std::string instagramBaseUrl;
    std::string twitterBaseUrl;
    std::string socialAccountName;

    Ref<GameController> gameController;
    Ref<FeedbackPlayer> successHapticsFeedback, failureHapticsFeedback;
    Ref<GameObject> gamePlayPanel;
    Ref<GameObject> Settings;
    Ref<GameObject> tapToStart;
    Ref<GameObject> rateButton;
    Ref<GameObject> progressHolder;
    Ref<Image> progressImage;
    Ref<Text> streakText;
    Ref<GameObject> streakIcon;
    Ref<GameObject> handIcon;
    Ref<Text> currentLevelText;
    Ref<GameObject> AllStartsUI;
    Ref<Image> levelStar1, levelStar2, levelStar3;
    Ref<GameObject> BrainScaleGO;
    Ref<GameObject> OpponentBrainScaleGO;
    Ref<GameObject> playerScaleHolder;
    Ref<Image> BrainScale;
    Ref<Image> OpponentBrainScale;
    Ref<GameObject> Turbo;
    Ref<GameObject> globalVolume;
    Ref<PostProcessVolume> vignette;
    Ref<GameObject> gameOverLostPanel;
    Ref<GameObject> gameOverWonPanel;
    Ref<GameObject> settingsPanel;
    std::vector<std::string> promoVids; // procedural clip names
    std::vector<std::string> promoVidLinks;
    Ref<VideoPlayer> videoPlayer;
    Ref<GameObject> moneyHolder;
    Ref<Text> money;
    Ref<Text> stageMoney;
    Ref<Text> multipliedStageMoney;
    double multipliedMoney = 0;
    Ref<GameObject> EarningsPanel;
    Ref<RectTransform> luckWheel;
    Ref<RectTransform> luckWheelController;
    Ref<Animator> luckWheelArrowAnimator;
    float minWheelRotation = -30;
    float maxWheelRotation = 30;
    float WheelSpeed = 60;
    Ref<Image> MusicButton;
    Ref<RectTransform> MusicKnob;
    Ref<Image> SoundButton;
    Ref<RectTransform> soundKnob;
    Ref<Image> VibrationButton;
    Ref<RectTransform> VibrationKnob;
    std::string greenImage;  // sprite of a switch that is on
    std::string purpleImage; // sprite of a switch that is off
    int currentVideo = 0;
    bool isLuckWheelClicked = false;
    bool running = false;
    RoutineHandle blinkingCourotine;
    Ref<CharacterControl> characterControl;
    // Display only: the counter's count-up as claimed coins land, and the curtain between
    // levels. Neither changes what the game writes or when.
    Ref<MoneyCountUp> moneyCountUp;
    Ref<LevelCurtain> levelCurtain;

    void Start() override;
    void Update() override { wheel_.WheelMotion(); }
    // The won panel shows from routines, after the updates: the pointer turns then.
    void LateUpdate() override { wheel_.ShowPendingTurn(); }

    // HUD meters.
    void IncreaseProgress(float amount) { hud_.IncreaseProgress(amount); }
    void DecreaseProgress(float amount) { hud_.DecreaseProgress(amount); }
    bool isTapProgressFull() { return hud_.isTapProgressFull(); }
    bool isTapProgressEmpty() { return hud_.isTapProgressEmpty(); }
    void HideProgress() { hud_.HideProgress(); }
    void ShowStreakUI() { hud_.ShowStreakUI(); }
    void HideStreakText() { hud_.HideStreakText(); }
    void IncreaseBrainScale(float amount) { hud_.IncreaseBrainScale(amount); }
    void DecreaseBrainScale(float amount) { hud_.DecreaseBrainScale(amount); }
    float GetBrainScaleAmount() { return hud_.GetBrainScaleAmount(); }
    bool IsBrainScaleEmpty() { return hud_.IsBrainScaleEmpty(); }
    void IncreaseOpponentBrainScale(float amount) { hud_.IncreaseOpponentBrainScale(amount); }
    void DecreaseOpponentBrainScale(float amount) { hud_.DecreaseOpponentBrainScale(amount); }
    float GetOpponentBrainScaleAmount() { return hud_.GetOpponentBrainScaleAmount(); }
    bool IsOpponentBrainScaleEmpty() { return hud_.IsOpponentBrainScaleEmpty(); }
    void ShakePlayerScale() { hud_.ShakePlayerScale(); }
    void ShowHitEffect() { hud_.ShowHitEffect(); }
    void ShowTurbo() { hud_.ShowTurbo(); }
    void ShakeStars() {}
    void MoneyUIJump() {}

    // Result panels, level label and haptics.
    void ShowGameOverPanel() { panels_.ShowGameOverPanel(); }
    void ShowGameWonPanel() { panels_.ShowGameWonPanel(); }
    void HideGameOverPanelPanel() { panels_.HideGameOverPanelPanel(); }
    void UpadteCurrentLevelText(int level) { panels_.UpadteCurrentLevelText(level); }
    bool IsVibrationOn() { return panels_.IsVibrationOn(); }
    void VibrateSuccessHaptics() { panels_.VibrateSuccessHaptics(); }
    void VibrateFailureHaptics() { panels_.VibrateFailureHaptics(); }

    // Money labels.
    void UpdateMoneyUI() { money_.UpdateMoneyUI(); }
    void UpdateTempMoneyUI(double val) { money_.UpdateTempMoneyUI(val); }
    void ShowMoneyHolder() { money_.ShowMoneyHolder(); }
    void HideMoneyHolder() { money_.HideMoneyHolder(); }

    // Luck wheel and reward claim.
    void LuckWheelClikced() { wheel_.LuckWheelClikced(); }
    void AddWheelScore() { wheel_.AddWheelScore(); }
    void AddWheelScoreWithoutAds() { wheel_.AddWheelScoreWithoutAds(); }

    // Settings and outbound links.
    void SetupSettings() { settings_.SetupSettings(); }
    void ToggleSound(bool OnOff) { settings_.ToggleSound(OnOff); }
    void ToggleMusic(bool OnOff) { settings_.ToggleMusic(OnOff); }
    void ToggleVibration(bool OnOff) { settings_.ToggleVibration(OnOff); }
    void SoundSettingClicked() { settings_.SoundSettingClicked(); }
    void MusicSettingClicked() { settings_.MusicSettingClicked(); }
    void VibrationSettingClicked() { settings_.VibrationSettingClicked(); }
    void ShowSettingsMenu() { settings_.ShowSettingsMenu(); }
    void HideSettingsPanel() { settings_.HideSettingsPanel(); }
    void HideSettings() { settings_.HideSettings(); }
    void openRateURL() { settings_.openRateURL(); }
    void FacebookSettingClicked() { settings_.FacebookSettingClicked(); }
    void InstagramSettingClicked() { settings_.InstagramSettingClicked(); }
    void TwitterSettingClicked() { settings_.TwitterSettingClicked(); }
    void ShuffleVideoPlayer() { settings_.ShuffleVideoPlayer(); }
    void openCurrentPromoURL() { settings_.openCurrentPromoURL(); }
    void Share() { settings_.Share(); }

    // Start screen and lost-panel controls.
    void TapToStartClicked() { start_.TapToStartClicked(); }
    void Retry() { start_.Retry(); }
    void GoToMainMenu() { start_.GoToMainMenu(); }
    void HideClickedUI() { start_.HideClickedUI(); }

  private:
    Routine StreakBlinking() { return hud_.StreakBlinking(); }
    void AnimateClaimDoubledCoins() { panels_.AnimateClaimDoubledCoins(); }
    void UpdateMultipliedWheelText() { wheel_.UpdateMultipliedWheelText(); }
    Routine JumptoNextLevel() { return wheel_.JumptoNextLevel(); }
    void NextLevel() { wheel_.NextLevel(); }
    void ShowHideAdsRating() { settings_.ShowHideAdsRating(); }
    void AnimateTapToStart() { start_.AnimateTapToStart(); }

    HudMeters hud_{*this};
    ResultPanels panels_{*this};
    LuckWheel wheel_{*this};
    SettingsLinks settings_{*this};
    StartScreen start_{*this};
    MoneyLabels money_{*this};
};

} // namespace ty
