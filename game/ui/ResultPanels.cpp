// ResultPanels: the lost and won panels, the level label, the claim pulse and the haptics.
#include "game/ui/ResultPanels.h"

#include "game/SceneSteps.h"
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

void PlayOrSayDisabled(bool vibrationOn, const Ref<FeedbackPlayer>& feedback) {
    if (!vibrationOn) {
        Debug::Log("Haptics Disabled");
        return;
    }
    if (FeedbackPlayer* player = feedback.get()) player->PlayFeedbacks();
}

} // namespace

void ResultPanels::ShowGameOverPanel() {
    ui::LevelFinished(false);
    HidePlayScreen();
    SetShown(ui_.gameOverLostPanel, true);
}

void ResultPanels::ShowGameWonPanel() {
    ui::LevelFinished(true);
    AnimateClaimDoubledCoins(); // a second endless pulse on top of the start-up one
    HidePlayScreen();
    SetShown(ui_.gameOverWonPanel, true);
}

// The panels leave the blink routine alone; the duel hides the streak display itself.
void ResultPanels::HidePlayScreen() {
    SetShown(ui_.AllStartsUI, false);
    SetShownOf(ui_.currentLevelText, false);
    SetShownOf(ui_.progressImage, false);
    SetShown(ui_.progressHolder, false);
    if (Text* label = ui_.streakText.get()) label->SetText("");
    SetShown(ui_.streakIcon, false);
    SetShown(ui_.handIcon, false);
}

void ResultPanels::HideGameOverPanelPanel() {
    SetShown(ui_.gameOverLostPanel, false);
    ui::LevelFinished(false);
}

void ResultPanels::UpadteCurrentLevelText(int level) {
    const std::string digits = std::to_string(level);
    if (Text* label = ui_.currentLevelText.get()) label->SetText("Level " + digits);
    Debug::Log("Now Level : " + digits);
}

void ResultPanels::AnimateClaimDoubledCoins() {
    Text* label = ui_.multipliedStageMoney.get();
    Transform* control = label ? label->transform()->parent() : nullptr;
    if (!control) return;
    // Quiet while the won panel is hidden: most of the level.
    Tweens::PunchScale(control, {0.05f, 0.05f, 0.05f}, 1.0f, 1, 0.0f)
        .SetLoops(-1, LoopType::Restart)
        .SetEase(Ease::InOutSine)
        .SetQuietWhileHidden();
}

bool ResultPanels::IsVibrationOn() {
    return !Prefs::HasKey(ui::kVibrationKey) || Prefs::GetInt(ui::kVibrationKey) != 0;
}

void ResultPanels::VibrateSuccessHaptics() {
    PlayOrSayDisabled(IsVibrationOn(), ui_.successHapticsFeedback);
}
void ResultPanels::VibrateFailureHaptics() {
    PlayOrSayDisabled(IsVibrationOn(), ui_.failureHapticsFeedback);
}

} // namespace ty
