// HudMeters: the tap meter, the two brain scales, the streak display and the HUD pulses.
#include "game/ui/HudMeters.h"

#include "game/SceneSteps.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiSteps.h"

#include "platform/Random.h"
#include "platform/services/PostProcessVolume.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace ty {

namespace {

// A fill written as 0.8 is not yet full; 0.01 and below are empty.
constexpr float kTapFull = 0.8f;
constexpr double kTapEmpty = 0.01;
constexpr float kBrainEmpty = 0.05f;
// Brain-scale amounts are divided by this, so a change of 0.2 moves the fill by about 0.133. From
// a full scale, seven such changes, each left to finish, leave about 0.067; the eighth takes it
// below kBrainEmpty.
constexpr float kBrainDivisor = 1.5f;
constexpr float kBrainTweenSeconds = 1.0f;

// A missing image reads as 0, which the tests below take as empty.
float FillOf(const Ref<Image>& image) {
    Image* img = image.get();
    return img ? img->fillAmount() : 0.0f;
}

// Writes the new level at once, where the brain scales glide to theirs through TweenFill.
void AddToFill(const Ref<Image>& image, float delta) {
    if (Image* img = image.get()) img->SetFillAmount(img->fillAmount() + delta);
}

// The end is not clamped: the image clamps each write, so a tween past a bound holds there.
void TweenFill(const Ref<Image>& image, float end) {
    Image* img = image.get();
    if (!img) return;
    Ref<Image> ref = img;
    Tweens::To([ref] { return ref->fillAmount(); }, [ref](float v) { ref->SetFillAmount(v); }, end,
               kBrainTweenSeconds, img);
}

} // namespace

void HudMeters::IncreaseProgress(float amount) { AddToFill(ui_.progressImage, amount); }
void HudMeters::DecreaseProgress(float amount) { AddToFill(ui_.progressImage, -amount); }

// Asking also changes the meter: a fill above kTapFull, say 0.81, is snapped to 1 and so still
// counts as full on the next call. Exactly 0.8 is not full, and a missing image never is.
bool HudMeters::isTapProgressFull() {
    Image* img = ui_.progressImage.get();
    if (!img || img->fillAmount() <= kTapFull) return false;
    img->SetFillAmount(1.0f);
    return true;
}

bool HudMeters::isTapProgressEmpty() {
    return static_cast<double>(FillOf(ui_.progressImage)) <= kTapEmpty;
}

void HudMeters::HideProgress() {
    SetShownOf(ui_.progressImage, false);
    SetShown(ui_.progressHolder, false);
}

// Swaps the brain scales for the tap meter, whose start at 0.7 needs more than another 0.1 to
// count as full. HideProgress and HideStreakText take down the streak display but do not bring the
// brain scales back.
void HudMeters::ShowStreakUI() {
    SetShown(ui_.BrainScaleGO, false);
    SetShown(ui_.OpponentBrainScaleGO, false);
    SetShown(ui_.progressHolder, true);
    SetShownOf(ui_.progressImage, true);
    if (Image* img = ui_.progressImage.get()) img->SetFillAmount(0.7f);
    SetShownOf(ui_.streakText, true);
    SetShown(ui_.streakIcon, true);
    SetShown(ui_.handIcon, true);
    // Kept in ui_ so that HideStreakText can stop it; the loop does not end by itself while
    // streakIcon exists.
    ui_.blinkingCourotine = ui_.StartRoutine(StreakBlinking());
}

// After a first quarter second, each round hides the icon for 0.25 s and shows it for 0.25 s, at a
// new random place and with a new tilt for the text.
Routine HudMeters::StreakBlinking() {
    SetShown(ui_.handIcon, true);
    if (GameObject* hand = ui_.handIcon.get())
        Tweens::PunchScale(hand->transform(), {0.2f, 0.2f, 0.2f}, 0.5f, 5, 0.0f)
            .SetLoops(-1, LoopType::Restart)
            .SetQuietWhileHidden(); // it pulses on after the streak display hides
    co_await Wait(0.25);
    for (;;) {
        GameObject* icon = ui_.streakIcon.get();
        if (!icon) co_return;
        Vector2 place{static_cast<float>(Random::Int(-128, 127)),
                      static_cast<float>(Random::Int(0, 299))};
        // Moved just before it is hidden, with no wait between, so the jump is not seen and the
        // icon reappears at the new place.
        if (auto* rt = icon->GetComponent<RectTransform>()) rt->SetAnchoredPosition(place);
        icon->SetActive(false);
        co_await Wait(0.25);

        float tilt = static_cast<float>(Random::Int(-30, 30));
        if (Text* label = ui_.streakText.get()) {
            label->transform()->SetLocalEulerAngles({0.0f, 0.0f, tilt});
            label->SetText("");
        }
        SetShown(ui_.streakIcon, true);
        co_await Wait(0.25);
    }
}

void HudMeters::HideStreakText() {
    SetShownOf(ui_.streakText, false);
    SetShown(ui_.streakIcon, false);
    // The image stays disabled for the rest of the scene, even if the icon is shown again.
    if (GameObject* icon = ui_.streakIcon.get())
        if (auto* img = icon->GetComponent<Image>()) img->SetEnabled(false);
    // Left running, the loop would switch streakIcon on again in its next round.
    if (ui_.blinkingCourotine) ui_.StopRoutine(ui_.blinkingCourotine);
    SetShown(ui_.handIcon, false);
}

// The end counts from the fill shown at the moment of the call, so during an earlier tween it
// builds on the level reached, not on that tween's end.
void HudMeters::IncreaseBrainScale(float amount) {
    TweenFill(ui_.BrainScale, FillOf(ui_.BrainScale) + amount / kBrainDivisor);
}
void HudMeters::DecreaseBrainScale(float amount) {
    TweenFill(ui_.BrainScale, FillOf(ui_.BrainScale) + amount / -kBrainDivisor);
}
float HudMeters::GetBrainScaleAmount() { return FillOf(ui_.BrainScale); }
bool HudMeters::IsBrainScaleEmpty() { return FillOf(ui_.BrainScale) < kBrainEmpty; }

void HudMeters::IncreaseOpponentBrainScale(float amount) {
    TweenFill(ui_.OpponentBrainScale, FillOf(ui_.OpponentBrainScale) + amount / kBrainDivisor);
}
void HudMeters::DecreaseOpponentBrainScale(float amount) {
    TweenFill(ui_.OpponentBrainScale, FillOf(ui_.OpponentBrainScale) + amount / -kBrainDivisor);
}
float HudMeters::GetOpponentBrainScaleAmount() { return FillOf(ui_.OpponentBrainScale); }
bool HudMeters::IsOpponentBrainScaleEmpty() { return FillOf(ui_.OpponentBrainScale) < kBrainEmpty; }

// A UI holder shakes through its anchored position, so that it comes back exactly to rest.
void HudMeters::ShakePlayerScale() {
    GameObject* holder = ui_.playerScaleHolder.get();
    if (!holder) return;
    // A holder without a RectTransform has its plain position shaken instead, with the same length
    // and strength.
    if (auto* rt = holder->GetComponent<RectTransform>())
        Tweens::ShakeAnchorPos(rt, 1.0f, {20.0f, 20.0f}, 10, 90.0f, false, true);
    else
        Tweens::ShakePosition(holder->transform(), 1.0f, {20.0f, 20.0f, 0.0f}, 10, 90.0f, false,
                              true);
}

// ui_.running turns away further pulses during the half-second rise to 0.225. It clears as the
// fall back to 0 starts, so a new pulse can begin from then on.
void HudMeters::ShowHitEffect() {
    if (ui_.running) return;
    ui_.running = true;
    GameObject* volumeObject = ui_.globalVolume.get();
    ui_.vignette = volumeObject ? volumeObject->GetComponent<PostProcessVolume>() : nullptr;
    PostProcessVolume* volume = ui_.vignette.get();
    if (!volume) { // nothing to animate: do not lock out later pulses
        ui_.running = false;
        return;
    }
    Ref<PostProcessVolume> ref = volume;
    auto get = [ref] { return ref->vignetteIntensity; };
    auto set = [ref](float v) { ref->vignetteIntensity = v; };
    Ref<UIManager> self = &ui_;
    // The volume and the manager are looked up again through their Refs, since either may be gone
    // when the rise ends.
    Tweens::To(get, set, 0.225f, 0.5f, volume).OnComplete([self, ref, get, set] {
        if (PostProcessVolume* v = ref.get()) Tweens::To(get, set, 0.0f, 0.5f, v);
        if (UIManager* ui = self.get()) ui->running = false;
    });
}

// The badge is visible for the 1.2 seconds of its punch and is hidden when that completes.
void HudMeters::ShowTurbo() {
    GameObject* badge = ui_.Turbo.get();
    if (!badge) return;
    badge->SetActive(true);
    Ref<GameObject> ref = badge;
    Tweens::PunchScale(badge->transform(), {1.2f, 1.2f, 1.2f}, 1.2f, 4, 0.2f).OnComplete([ref] {
        SetShown(ref, false);
    });
}

} // namespace ty
