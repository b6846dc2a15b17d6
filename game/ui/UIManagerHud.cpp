// UIManager: the tap meter, the two brain scales, the streak display and the HUD pulses.
#include "game/ui/UIManager.h"
#include "game/ui/UiSteps.h"

#include "platform/Random.h"
#include "platform/services/PostProcessVolume.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ty {

namespace {

// A fill written as 0.8 is not yet full; 0.01 and below are empty.
constexpr float kTapFull = 0.8f;
// A double, so the fill is widened before comparing: 0.01f becomes about 0.0099999998 and still
// counts as empty.
constexpr double kTapEmpty = 0.01;
constexpr float kBrainEmpty = 0.05f;
// Shrinks each change of a brain scale: an amount of 0.3 moves the fill by 0.2.
constexpr float kBrainDivisor = 1.5f;
constexpr float kBrainTweenSeconds = 1.0f;

// A missing image reads as 0, so the emptiness checks built on this answer true for it.
float FillOf(const Ref<Image>& image) {
    Image* img = image.get();
    return img ? img->fillAmount() : 0.0f;
}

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

void UIManager::IncreaseProgress(float amount) { AddToFill(progressImage, amount); }
void UIManager::DecreaseProgress(float amount) { AddToFill(progressImage, -amount); }

// More than a query: a fill above 0.8 is snapped to 1 before answering true. 0.85 jumps to 1,
// while exactly 0.8 stays and answers false, as does a missing image.
bool UIManager::isTapProgressFull() {
    Image* img = progressImage.get();
    if (!img || img->fillAmount() <= kTapFull) return false;
    img->SetFillAmount(1.0f);
    return true;
}

bool UIManager::isTapProgressEmpty() {
    return static_cast<double>(FillOf(progressImage)) <= kTapEmpty;
}

void UIManager::HideProgress() {
    ui::SetShownOf(progressImage, false);
    ui::SetShown(progressHolder, false);
}

void UIManager::ShowStreakUI() {
    ui::SetShown(BrainScaleGO, false);
    ui::SetShown(OpponentBrainScaleGO, false);
    ui::SetShown(progressHolder, true);
    ui::SetShownOf(progressImage, true);
    // Starts short of the 0.8 threshold: an increase of 0.05 leaves 0.75, not yet full, while one
    // of 0.15 gives 0.85, which isTapProgressFull accepts.
    if (Image* img = progressImage.get()) img->SetFillAmount(0.7f);
    ui::SetShownOf(streakText, true);
    ui::SetShown(streakIcon, true);
    ui::SetShown(handIcon, true);
    blinkingCourotine = StartRoutine(StreakBlinking());
}

// Blinks the icon on a half-second cycle, hidden for 0.25 s and then shown for 0.25 s, at a new
// random place each round.
Routine UIManager::StreakBlinking() {
    ui::SetShown(handIcon, true);
    if (GameObject* hand = handIcon.get())
        Tweens::PunchScale(hand->transform(), {0.2f, 0.2f, 0.2f}, 0.5f, 5, 0.0f)
            .SetLoops(-1, LoopType::Restart);
    co_await Wait(0.25);
    for (;;) {
        GameObject* icon = streakIcon.get();
        if (!icon) co_return;
        Vector2 place{static_cast<float>(Random::Int(-128, 127)),
                      static_cast<float>(Random::Int(0, 299))};
        // Moved just before it is hidden, with no wait between, so the jump is not seen and the
        // icon reappears at the new place.
        if (auto* rt = icon->GetComponent<RectTransform>()) rt->SetAnchoredPosition(place);
        icon->SetActive(false);
        co_await Wait(0.25);

        float tilt = static_cast<float>(Random::Int(-30, 30));
        if (Text* label = streakText.get()) {
            label->transform()->SetLocalEulerAngles({0.0f, 0.0f, tilt});
            label->SetText("");
        }
        ui::SetShown(streakIcon, true);
        co_await Wait(0.25);
    }
}

void UIManager::HideStreakText() {
    ui::SetShownOf(streakText, false);
    ui::SetShown(streakIcon, false);
    // The image stays disabled for the rest of the scene, even if the icon is shown again.
    if (GameObject* icon = streakIcon.get())
        if (auto* img = icon->GetComponent<Image>()) img->SetEnabled(false);
    // Left running, the loop would show the icon again on its next round. The handle is empty when
    // no streak was shown before.
    if (blinkingCourotine) StopRoutine(blinkingCourotine);
    ui::SetShown(handIcon, false);
}

// The end is worked out from the fill at this moment, so a call during a running tween counts from
// the in-between value, not from that tween's end.
void UIManager::IncreaseBrainScale(float amount) {
    TweenFill(BrainScale, FillOf(BrainScale) + amount / kBrainDivisor);
}
void UIManager::DecreaseBrainScale(float amount) {
    TweenFill(BrainScale, FillOf(BrainScale) + amount / -kBrainDivisor);
}
float UIManager::GetBrainScaleAmount() { return FillOf(BrainScale); }
bool UIManager::IsBrainScaleEmpty() { return FillOf(BrainScale) < kBrainEmpty; }

void UIManager::IncreaseOpponentBrainScale(float amount) {
    TweenFill(OpponentBrainScale, FillOf(OpponentBrainScale) + amount / kBrainDivisor);
}
void UIManager::DecreaseOpponentBrainScale(float amount) {
    TweenFill(OpponentBrainScale, FillOf(OpponentBrainScale) + amount / -kBrainDivisor);
}
float UIManager::GetOpponentBrainScaleAmount() { return FillOf(OpponentBrainScale); }
bool UIManager::IsOpponentBrainScaleEmpty() { return FillOf(OpponentBrainScale) < kBrainEmpty; }

void UIManager::ShakePlayerScale() {
    if (GameObject* holder = playerScaleHolder.get())
        Tweens::ShakePosition(holder->transform(), 1.0f, {20.0f, 20.0f, 0.0f}, 10, 90.0f, false,
                              true);
}

// Raises the vignette to 0.225 in half a second, then fades it to 0 in another half. `running`
// covers just the rise: a hit during it is dropped, one during the fade starts a new rise.
void UIManager::ShowHitEffect() {
    if (running) return;
    running = true;
    GameObject* volumeObject = globalVolume.get();
    vignette = volumeObject ? volumeObject->GetComponent<PostProcessVolume>() : nullptr;
    PostProcessVolume* volume = vignette.get();
    if (!volume) { // nothing to animate: do not lock out later pulses
        running = false;
        return;
    }
    Ref<PostProcessVolume> ref = volume;
    auto get = [ref] { return ref->vignetteIntensity; };
    auto set = [ref](float v) { ref->vignetteIntensity = v; };
    // The callback runs half a second later, when this component or the volume may be gone, so
    // both are held as Refs and checked first.
    Ref<UIManager> self = this;
    Tweens::To(get, set, 0.225f, 0.5f, volume).OnComplete([self, ref, get, set] {
        if (PostProcessVolume* v = ref.get()) Tweens::To(get, set, 0.0f, 0.5f, v);
        if (UIManager* ui = self.get()) ui->running = false;
    });
}

void UIManager::ShowTurbo() {
    GameObject* badge = Turbo.get();
    if (!badge) return;
    badge->SetActive(true);
    Ref<GameObject> ref = badge;
    // The badge stays up for the 1.2 seconds of the punch, whose completion hides it again.
    Tweens::PunchScale(badge->transform(), {1.2f, 1.2f, 1.2f}, 1.2f, 4, 0.2f).OnComplete([ref] {
        ui::SetShown(ref, false);
    });
}

} // namespace ty
