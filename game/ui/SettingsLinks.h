// The settings and links behind UIManager's face: the sound, music and vibration switches,
// the settings pause, the rate button and the outbound links.
//
//   SettingsLinks settings{uiManager};
//   settings.SetupSettings();        // the persisted switches applied at start-up
//   settings.FacebookSettingClicked();
#pragma once

#include "platform/Object.h"

#include <string>

namespace ty {

class UIManager;
class RectTransform;
class Image;

class SettingsLinks {
  public:
    explicit SettingsLinks(UIManager& owner) : ui_(owner) {}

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
    void ShowHideAdsRating();
    void openRateURL();
    void FacebookSettingClicked();
    void InstagramSettingClicked();
    void TwitterSettingClicked();
    void ShuffleVideoPlayer();
    void openCurrentPromoURL();
    void Share();

  private:
    void SetupSwitch(const char* key, const Ref<RectTransform>& knob, const Ref<Image>& background,
                     void (SettingsLinks::*toggle)(bool));
    void ApplySwitch(const char* key, const Ref<RectTransform>& knob, const Ref<Image>& background,
                     bool on);
    void ClickSwitch(const char* key, void (SettingsLinks::*toggle)(bool));
    std::string StoreUrl() const;

    UIManager& ui_;
};

} // namespace ty
