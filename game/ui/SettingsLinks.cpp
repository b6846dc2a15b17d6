// SettingsLinks: the sound, music and vibration switches, the settings pause, the rate button,
// and the outbound links (store page, social pages, promotional video, share sheet).
#include "game/ui/SettingsLinks.h"

#include "game/SceneSteps.h"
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
// Short of kKnobOn, so a switch restored as on still slides the last 6 units when its toggle runs
// at start-up. A switch restored as off is placed right at its end.
constexpr Vector2 kKnobOnAtStart{26.0f, 0.0f};
constexpr Vector2 kKnobOff{-33.0f, 0.0f};
constexpr float kKnobSeconds = 0.25f;

void SetSprite(const Ref<Image>& image, const std::string& sprite) {
    if (Image* img = image.get()) img->sprite = sprite;
}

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
    // Strips every trailing slash, not just one; a string of slashes alone, or an empty one, gives
    // an empty base.
    while (!url.empty() && url.back() == '/')
        url.remove_suffix(1);
    return std::string(url);
}

Links& LinkService() { return World::Current().services().Get<Links>(); }

} // namespace

// Each switch passes its own toggle, so start-up and a click go through the same code and the
// stored value reaches the sound manager as well as the knob.
void SettingsLinks::SetupSettings() {
    SetupSwitch(ui::kSoundKey, ui_.soundKnob, ui_.SoundButton, &SettingsLinks::ToggleSound);
    SetupSwitch(ui::kMusicKey, ui_.MusicKnob, ui_.MusicButton, &SettingsLinks::ToggleMusic);
    SetupSwitch(ui::kVibrationKey, ui_.VibrationKnob, ui_.VibrationButton,
                &SettingsLinks::ToggleVibration);
}

// With no stored value the switch defaults to on, and its knob slides from wherever the scene left
// it. With a stored value the knob and sprite are set at once, and the toggle then repeats that
// state, saving the same on or off again.
void SettingsLinks::SetupSwitch(const char* key, const Ref<RectTransform>& knob,
                                const Ref<Image>& background, void (SettingsLinks::*toggle)(bool)) {
    if (!Prefs::HasKey(key)) {
        Prefs::SetInt(key, 1);
        (this->*toggle)(true);
    } else if (Prefs::GetInt(key) != 0) {
        PlaceKnob(knob, kKnobOnAtStart);
        SetSprite(background, ui_.greenImage);
        (this->*toggle)(true);
    } else {
        PlaceKnob(knob, kKnobOff);
        SetSprite(background, ui_.purpleImage);
        (this->*toggle)(false);
    }
}

// The one place where a toggle's state is saved and drawn. The sprite changes at once while the
// knob takes kKnobSeconds to arrive.
void SettingsLinks::ApplySwitch(const char* key, const Ref<RectTransform>& knob,
                                const Ref<Image>& background, bool on) {
    Prefs::SetInt(key, on ? 1 : 0);
    SlideKnob(knob, on);
    SetSprite(background, on ? ui_.greenImage : ui_.purpleImage);
}

void SettingsLinks::ToggleSound(bool OnOff) {
    ApplySwitch(ui::kSoundKey, ui_.soundKnob, ui_.SoundButton, OnOff);
    // Without a sound manager the choice is still saved and shown; SetupSettings applies it on a
    // later start.
    if (SoundManager* sound = SoundManager::Instance.get()) {
        if (OnOff)
            sound->UnMute();
        else
            sound->Mute();
    }
}

// The game plays no music of its own: the switch only keeps its state and look.
void SettingsLinks::ToggleMusic(bool OnOff) {
    ApplySwitch(ui::kMusicKey, ui_.MusicKnob, ui_.MusicButton, OnOff);
}

// Nothing is switched here beyond the saved value: ResultPanels reads the same key each time a
// success or failure haptic is due.
void SettingsLinks::ToggleVibration(bool OnOff) {
    ApplySwitch(ui::kVibrationKey, ui_.VibrationKnob, ui_.VibrationButton, OnOff);
}

void SettingsLinks::ClickSwitch(const char* key, void (SettingsLinks::*toggle)(bool)) {
    // SetupSwitch creates the key, so a click that comes before SetupSettings has ever run does
    // nothing. Otherwise a stored 0 turns the switch on and any other value turns it off.
    if (!Prefs::HasKey(key)) return;
    (this->*toggle)(Prefs::GetInt(key) == 0);
}

void SettingsLinks::SoundSettingClicked() {
    ClickSwitch(ui::kSoundKey, &SettingsLinks::ToggleSound);
}
void SettingsLinks::MusicSettingClicked() {
    ClickSwitch(ui::kMusicKey, &SettingsLinks::ToggleMusic);
}
void SettingsLinks::VibrationSettingClicked() {
    ClickSwitch(ui::kVibrationKey, &SettingsLinks::ToggleVibration);
}

void SettingsLinks::ShowSettingsMenu() {
    if (GameController* game = GameController::Instance.get()) game->isGamePaused = true;
    // Stops what runs on scaled time, such as the curtain's closing and the coin count's waiting,
    // while real-time fades and the knobs go on.
    Time::SetTimeScale(0);
    SetShown(ui_.settingsPanel, true);
}

void SettingsLinks::HideSettingsPanel() {
    SetShown(ui_.settingsPanel, false);
    if (GameController* game = GameController::Instance.get()) game->isGamePaused = false;
    // Game time returns to 1, not to whatever scale was in force when the menu opened.
    Time::SetTimeScale(1);
}

void SettingsLinks::HideSettings() { SetShown(ui_.Settings, false); }

void SettingsLinks::ShowHideAdsRating() {
    // The rate button shows from level 3 on; with no game controller it keeps the state it had.
    GameController* game = GameController::Instance.get();
    if (!game) return;
    SetShown(ui_.rateButton, game->GetCurrentLevel() >= 3);
}

// Shared by the rate button and the share sheet, so both lead to the same page. The package name
// goes in as the id query value.
std::string SettingsLinks::StoreUrl() const {
    return AddQuery(Base(ui_.storeBaseUrl) + "/store/apps/details", "id", ui_.packageName);
}

void SettingsLinks::openRateURL() { LinkService().OpenURL(StoreUrl()); }

// The account name is content, so it is percent-encoded: a '/' or '?' in it stays part of the name
// and does not alter the path.
void SettingsLinks::FacebookSettingClicked() {
    LinkService().OpenURL(Base(ui_.facebookBaseUrl) + "/watch/" +
                          PercentEncode(ui_.socialAccountName) + "/");
}

void SettingsLinks::InstagramSettingClicked() {
    LinkService().OpenURL(AddQuery(
        Base(ui_.instagramBaseUrl) + "/" + PercentEncode(ui_.socialAccountName) + "/", "hl", "en"));
}

void SettingsLinks::TwitterSettingClicked() {
    LinkService().OpenURL(Base(ui_.twitterBaseUrl) + "/" + PercentEncode(ui_.socialAccountName));
}

void SettingsLinks::ShuffleVideoPlayer() {
    // Must come first: on an empty list, size() - 1 would wrap around.
    if (ui_.promoVids.empty()) return;
    // The index is kept because openCurrentPromoURL uses it to find the link of the clip being
    // shown; promoVids and promoVidLinks therefore have to be in the same order.
    ui_.currentVideo = Random::Int(0, static_cast<int>(ui_.promoVids.size()) - 1);
    if (VideoPlayer* player = ui_.videoPlayer.get()) player->clip = ui_.promoVids[ui_.currentVideo];
}

// The content gives promotional links whole: they are checked, never re-encoded.
void SettingsLinks::openCurrentPromoURL() {
    // Checked against the links, not the clips, since the two lists may differ in length and the
    // index was drawn from the clips.
    if (ui_.currentVideo < 0 || ui_.currentVideo >= static_cast<int>(ui_.promoVidLinks.size()))
        return;
    const std::string& link = ui_.promoVidLinks[ui_.currentVideo];
    if (!IsHttpsUrl(link)) {
        Debug::Log("Promo link " + std::to_string(ui_.currentVideo) +
                   " refused: not an https address");
        return;
    }
    LinkService().OpenURL(link);
}

void SettingsLinks::Share() { LinkService().Share("Download Now", StoreUrl()); }

} // namespace ty
