// UIManager: the lost and won panels, the level label, the claim pulse and the haptics.
#include "game/ui/UIManager.h"
#include "game/ui/UiSteps.h"

#include "platform/Log.h"
#include "platform/SaveStore.h"
#include "platform/World.h"
#include "platform/services/FeedbackPlayer.h"
#include "platform/services/Publisher.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>

namespace ty {

void ui::LevelFinished(bool levelComplete) {
    World::Current().services().Get<Publisher>().LevelFinished(levelComplete, 0);
}

namespace {

// With the switch off, the log line is the whole effect and the feedback reference isn't looked
// at. With it on, an empty reference does nothing and logs nothing.
void PlayOrSayDisabled(bool vibrationOn, const Ref<FeedbackPlayer>& feedback) {
    if (!vibrationOn) {
        Debug::Log("Haptics Disabled");
        return;
    }
    if (FeedbackPlayer* player = feedback.get()) player->PlayFeedbacks();
}

} // namespace

void UIManager::ShowGameOverPanel() {
    ui::LevelFinished(false);
    HidePlayScreen();
    ui::SetShown(gameOverLostPanel, true);
}

void UIManager::ShowGameWonPanel() {
    ui::LevelFinished(true);
    AnimateClaimDoubledCoins(); // a second endless pulse on top of the start-up one
    HidePlayScreen();
    ui::SetShown(gameOverWonPanel, true);
}

// The panels leave the blink routine alone; the duel hides the streak display itself.
void UIManager::HidePlayScreen() {
    ui::SetShown(AllStartsUI, false);
    ui::SetShownOf(currentLevelText, false);
    ui::SetShownOf(progressImage, false);
    ui::SetShown(progressHolder, false);
    // The streak label is emptied, not switched off like its neighbours, so a later SetText is
    // enough to bring it back.
    if (Text* label = streakText.get()) label->SetText("");
    ui::SetShown(streakIcon, false);
    ui::SetShown(handIcon, false);
}

// Besides hiding the panel this sends the publisher a notification, so the calls from Start and
// GoToMainMenu send one too.
void UIManager::HideGameOverPanelPanel() {
    ui::SetShown(gameOverLostPanel, false);
    ui::LevelFinished(false);
}

void UIManager::UpadteCurrentLevelText(int level) {
    // Level 7 gives the label "Level 7" and the log "Now Level : 7"; the log line is written even
    // when the label is missing.
    const std::string digits = std::to_string(level);
    if (Text* label = currentLevelText.get()) label->SetText("Level " + digits);
    Debug::Log("Now Level : " + digits);
}

// Pulses the label's parent, so the control around the amount moves with it. A missing label or a
// label without a parent means no pulse. The tween isn't kept here, so a second call can't replace
// the first.
void UIManager::AnimateClaimDoubledCoins() {
    Text* label = multipliedStageMoney.get();
    Transform* control = label ? label->transform()->parent() : nullptr;
    if (!control) return;
    Tweens::PunchScale(control, {0.05f, 0.05f, 0.05f}, 1.0f, 1, 0.0f)
        .SetLoops(-1, LoopType::Restart)
        .SetEase(Ease::InOutSine);
}

bool UIManager::IsVibrationOn() {
    // A missing key reads as on: no key gives true, a stored 0 gives false, a stored 1 gives true.
    // The key is read on each call, so a toggle takes effect from the next haptic.
    return !Prefs::HasKey(ui::kVibrationKey) || Prefs::GetInt(ui::kVibrationKey) != 0;
}

void UIManager::VibrateSuccessHaptics() {
    PlayOrSayDisabled(IsVibrationOn(), successHapticsFeedback);
}
void UIManager::VibrateFailureHaptics() {
    PlayOrSayDisabled(IsVibrationOn(), failureHapticsFeedback);
}

} // namespace ty
