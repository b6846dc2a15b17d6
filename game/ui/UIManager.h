// The scene's one user-interface component: HUD meters, result panels, level label,
// haptics, money labels, luck wheel and reward claim, settings and outbound links, and
// the start screen. Split across files by concern (UIManager*.cpp).
//
//   GameController::Instance->uIManager->IncreaseProgress(0.08f);
#pragma once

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

    void Start() override;
    void Update() override;

    // HUD meters.
    void IncreaseProgress(float amount);
    void DecreaseProgress(float amount);
    bool isTapProgressFull();
    bool isTapProgressEmpty();
    void HideProgress();
    void ShowStreakUI();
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
    void ShakeStars() {}
    void MoneyUIJump() {}

    // Result panels, level label and haptics.
    void ShowGameOverPanel();
    void ShowGameWonPanel();
    void HideGameOverPanelPanel();
    void UpadteCurrentLevelText(int level);
    bool IsVibrationOn();
    void VibrateSuccessHaptics();
    void VibrateFailureHaptics();

    // Money labels.
    void UpdateMoneyUI();
    void UpdateTempMoneyUI(double val);
    void ShowMoneyHolder();
    void HideMoneyHolder();

    // Luck wheel and reward claim.
    void LuckWheelClikced();
    void AddWheelScore();
    void AddWheelScoreWithoutAds();

    // Settings and outbound links.
    void SetupSettings();
    void ToggleSound(bool OnOff);
    void ToggleMusic(bool OnOff);
    void ToggleVibration(bool OnOff);
    void SoundSettingClicked();
    void MusicSettingClicked();
    void VibrationSettingClicked();
    void ShowSettingsMenu();
    void HideSettingsPanel();
    void HideSettings();
    void openRateURL();
    void FacebookSettingClicked();
    void InstagramSettingClicked();
    void TwitterSettingClicked();
    void ShuffleVideoPlayer();
    void openCurrentPromoURL();
    void Share();

    // Start screen and lost-panel controls.
    void TapToStartClicked();
    void Retry();
    void GoToMainMenu();
    void HideClickedUI();

  private:
    Routine StreakBlinking();
    void AnimateClaimDoubledCoins();
    void UpdateMultipliedWheelText();
    Routine JumptoNextLevel();
    void NextLevel();
    void ShowHideAdsRating();
    void AnimateTapToStart();
    void WheelMotion();

    // Helpers shared by the operations above.
    void HidePlayScreen();
    void SetupSwitch(const char* key, const Ref<RectTransform>& knob, const Ref<Image>& background,
                     void (UIManager::*toggle)(bool));
    void ApplySwitch(const char* key, const Ref<RectTransform>& knob, const Ref<Image>& background,
                     bool on);
    void ClickSwitch(const char* key, void (UIManager::*toggle)(bool));
    std::string StoreUrl() const;
};

} // namespace ty
