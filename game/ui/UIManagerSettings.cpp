// UIManager: the sound, music and vibration switches, the settings pause, the rate button,
// and the outbound links (store page, social pages, promotional video, share sheet).
#include "game/ui/UIManager.h"
#include "game/ui/UiSteps.h"

#include "game/audio/SoundManager.h"
#include "game/flow/GameController.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SaveStore.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/services/Links.h"
#include "platform/services/VideoPlayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

#include <string>
#include <string_view>

namespace ty {

namespace {

constexpr Vector2 kKnobOn{32.0f, 0.0f};
// Six units short of kKnobOn: a switch restored as on is placed here, then slides from 26 to 32.
constexpr Vector2 kKnobOnAtStart{26.0f, 0.0f};
constexpr Vector2 kKnobOff{-33.0f, 0.0f};
constexpr float kKnobSeconds = 0.25f;

void SetSprite(const Ref<Image>& image, const std::string& sprite) {
    if (Image* img = image.get()) img->sprite = sprite;
}

// Jumps without a tween, to give the knob its restored position before SlideKnob starts from
// there.
void PlaceKnob(const Ref<RectTransform>& knob, Vector2 at) {
    if (RectTransform* rt = knob.get()) rt->SetAnchoredPosition(at);
}

// Real time, so the knob slides while the settings panel holds game time at 0.
void SlideKnob(const Ref<RectTransform>& knob, bool on) {
    if (RectTransform* rt = knob.get())
        Tweens::AnchorPos(rt, on ? kKnobOn : kKnobOff, kKnobSeconds).SetUpdate(true);
}

// A base address from the content, without a trailing '/' so paths join cleanly.
std::string Base(std::string_view url) {
    // Strips every trailing slash, not just one. An empty address, or one made of slashes alone,
    // comes out empty.
    while (!url.empty() && url.back() == '/')
        url.remove_suffix(1);
    return std::string(url);
}

Links& LinkService() { return World::Current().services().Get<Links>(); }

} // namespace

// Each switch brings its own toggle, so restoring the saved state also applies its side effect,
// such as muting the sound.
void UIManager::SetupSettings() {
    SetupSwitch(ui::kSoundKey, soundKnob, SoundButton, &UIManager::ToggleSound);
    SetupSwitch(ui::kMusicKey, MusicKnob, MusicButton, &UIManager::ToggleMusic);
    SetupSwitch(ui::kVibrationKey, VibrationKnob, VibrationButton, &UIManager::ToggleVibration);
}

void UIManager::SetupSwitch(const char* key, const Ref<RectTransform>& knob,
                            const Ref<Image>& background, void (UIManager::*toggle)(bool)) {
    // On a first run the switch defaults to on and the 1 is saved. The knob isn't placed
    // beforehand, so it slides from wherever the scene has it.
    if (!Prefs::HasKey(key)) {
        Prefs::SetInt(key, 1);
        (this->*toggle)(true);
    } else if (Prefs::GetInt(key) != 0) {
        // The placing comes before the toggle, because the toggle runs ApplySwitch, which slides
        // the knob from its current position and saves the value again. A stored 5 is therefore
        // rewritten as 1.
        PlaceKnob(knob, kKnobOnAtStart);
        SetSprite(background, greenImage);
        (this->*toggle)(true);
    } else {
        // The off position is also the slide's target, so a switch restored as off shows no
        // movement.
        PlaceKnob(knob, kKnobOff);
        SetSprite(background, purpleImage);
        (this->*toggle)(false);
    }
}

// The part the three toggles share: save the state, slide the knob, swap the background. Anything
// a switch does beyond that belongs in its own toggle.
void UIManager::ApplySwitch(const char* key, const Ref<RectTransform>& knob,
                            const Ref<Image>& background, bool on) {
    Prefs::SetInt(key, on ? 1 : 0);
    SlideKnob(knob, on);
    SetSprite(background, on ? greenImage : purpleImage);
}

void UIManager::ToggleSound(bool OnOff) {
    ApplySwitch(ui::kSoundKey, soundKnob, SoundButton, OnOff);
    // The state is saved and shown even without a SoundManager; the mute itself needs one to exist
    // at this moment.
    if (SoundManager* sound = SoundManager::Instance.get()) {
        if (OnOff)
            sound->UnMute();
        else
            sound->Mute();
    }
}

// The game plays no music of its own: the switch only keeps its state and look.
void UIManager::ToggleMusic(bool OnOff) {
    ApplySwitch(ui::kMusicKey, MusicKnob, MusicButton, OnOff);
}

void UIManager::ToggleVibration(bool OnOff) {
    // Nothing more to apply: IsVibrationOn reads the saved key whenever a haptic is asked for.
    ApplySwitch(ui::kVibrationKey, VibrationKnob, VibrationButton, OnOff);
}

void UIManager::ClickSwitch(const char* key, void (UIManager::*toggle)(bool)) {
    // Clicks do nothing until SetupSwitch has stored a value. After that the new state is the
    // opposite of the saved one: 1 compares unequal to 0 and passes false, 0 passes true.
    if (!Prefs::HasKey(key)) return;
    (this->*toggle)(Prefs::GetInt(key) == 0);
}

void UIManager::SoundSettingClicked() { ClickSwitch(ui::kSoundKey, &UIManager::ToggleSound); }
void UIManager::MusicSettingClicked() { ClickSwitch(ui::kMusicKey, &UIManager::ToggleMusic); }
void UIManager::VibrationSettingClicked() {
    ClickSwitch(ui::kVibrationKey, &UIManager::ToggleVibration);
}

void UIManager::ShowSettingsMenu() {
    // The pause has two halves, the controller's flag and the time scale, and HideSettingsPanel
    // must undo both.
    if (GameController* game = GameController::Instance.get()) game->isGamePaused = true;
    Time::SetTimeScale(0);
    ui::SetShown(settingsPanel, true);
}

void UIManager::HideSettingsPanel() {
    ui::SetShown(settingsPanel, false);
    if (GameController* game = GameController::Instance.get()) game->isGamePaused = false;
    // Sets normal speed outright; a different scale in force before the menu opened isn't
    // restored.
    Time::SetTimeScale(1);
}

// Hides the Settings object, not settingsPanel, and leaves the pause flag and time scale alone.
void UIManager::HideSettings() { ui::SetShown(Settings, false); }

void UIManager::ShowHideAdsRating() {
    GameController* game = GameController::Instance.get();
    if (!game) return;
    // The button is hidden at level 2 and shown from level 3 on. Without a controller it keeps
    // whatever state it had.
    ui::SetShown(rateButton, game->GetCurrentLevel() >= 3);
}

// Shared by the rate button and the share sheet, so both lead to the same page.
std::string UIManager::StoreUrl() const {
    return AddQuery(Base(storeBaseUrl) + "/store/apps/details", "id", packageName);
}

void UIManager::openRateURL() { LinkService().OpenURL(StoreUrl()); }

void UIManager::FacebookSettingClicked() {
    // The account name is encoded because it becomes one path segment; a slash or space in it
    // would otherwise change the address.
    LinkService().OpenURL(Base(facebookBaseUrl) + "/watch/" + PercentEncode(socialAccountName) +
                          "/");
}

void UIManager::InstagramSettingClicked() {
    LinkService().OpenURL(AddQuery(
        Base(instagramBaseUrl) + "/" + PercentEncode(socialAccountName) + "/", "hl", "en"));
}

void UIManager::TwitterSettingClicked() {
    LinkService().OpenURL(Base(twitterBaseUrl) + "/" + PercentEncode(socialAccountName));
}

void UIManager::ShuffleVideoPlayer() {
    // An empty list must leave here, since the range below would run from 0 to -1.
    if (promoVids.empty()) return;
    // The index is kept because openCurrentPromoURL uses it to pick the link, so promoVids and
    // promoVidLinks must be in the same order.
    currentVideo = Random::Int(0, static_cast<int>(promoVids.size()) - 1);
    if (VideoPlayer* player = videoPlayer.get()) player->clip = promoVids[currentVideo];
}

// The content gives promotional links whole: they are checked, never re-encoded.
void UIManager::openCurrentPromoURL() {
    // The index was drawn from the clips, and there may be fewer links: with 4 links, index 4 is
    // turned away.
    if (currentVideo < 0 || currentVideo >= static_cast<int>(promoVidLinks.size())) return;
    const std::string& link = promoVidLinks[currentVideo];
    if (!IsHttpsUrl(link)) {
        Debug::Log("Promo link " + std::to_string(currentVideo) + " refused: not an https address");
        return;
    }
    LinkService().OpenURL(link);
}

void UIManager::Share() { LinkService().Share("Download Now", StoreUrl()); }

} // namespace ty
