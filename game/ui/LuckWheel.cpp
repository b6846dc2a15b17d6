// LuckWheel: the luck wheel's sweep, its stop, the two reward claims and the next level.
#include "game/ui/LuckWheel.h"

#include "game/ui/UIManager.h"
#include "game/ui/UiSteps.h"

#include "game/audio/SoundManager.h"
#include "game/flow/GameController.h"
#include "game/flow/MoneyText.h"
#include "game/flow/ScoreManager.h"
#include "game/rider/CharacterControl.h"
#include "game/ui/LuckWheelBands.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/anim/Animator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ty {

// Runs every frame whatever screen is shown, so the pointer is already moving when the
// won panel appears.
void LuckWheel::WheelMotion() {
    if (ui_.isLuckWheelClicked) return;
    RectTransform* pointer = ui_.luckWheelController.get();
    if (!pointer) return;
    const float angle = LuckWheelSweepAngle(Time::time(), ui_.minWheelRotation,
                                            ui_.maxWheelRotation, ui_.WheelSpeed);
    pointer->transform()->SetLocalEulerAngles({0.0f, 0.0f, angle});
    UpdateMultipliedWheelText();
}

// In the dead zone nothing changes: the amount of the last band crossed stays.
void LuckWheel::UpdateMultipliedWheelText() {
    RectTransform* pointer = ui_.luckWheelController.get();
    ScoreManager* wallet = ScoreManager::Instance.get();
    if (!pointer || !wallet) return;
    const int k = LuckWheelMultiplier(pointer->transform()->localEulerAngles().z);
    if (k == 0) return;
    const double stage = wallet->GetStageMoney();
    ui_.multipliedMoney = k == 2 ? stage + stage : stage * k;
    if (Text* label = ui_.multipliedStageMoney.get())
        label->SetText(FormatMoney(ui_.multipliedMoney));
}

void LuckWheel::LuckWheelClikced() {
    ui_.isLuckWheelClicked = true;
    if (Animator* arrow = ui_.luckWheelArrowAnimator.get()) arrow->SetBool("isClicked", true);
    UpdateMultipliedWheelText();
    ui_.UpdateMoneyUI();
    if (GameController* game = GameController::Instance.get()) game->isGameWon = false;
}

void LuckWheel::AddWheelScore() {
    if (SoundManager* sound = SoundManager::Instance.get()) sound->PlayClaimCoins();
    if (ScoreManager* wallet = ScoreManager::Instance.get())
        wallet->AddMultipliedStageMoneyTotal(ui_.multipliedMoney);
    ui_.StartRoutine(JumptoNextLevel());
}

void LuckWheel::AddWheelScoreWithoutAds() {
    if (ScoreManager* wallet = ScoreManager::Instance.get()) wallet->AddStageMoneyToTotal();
    ui_.StartRoutine(JumptoNextLevel());
}

// Hiding the won panel at once keeps its claim controls from starting this twice.
Routine LuckWheel::JumptoNextLevel() {
    ui::SetShown(ui_.gameOverWonPanel, false);
    co_await Wait(0.5);
    if (CharacterControl* rider = ui_.characterControl.get()) rider->AnimateCoins();
    co_await Wait(2.25);
    ui_.UpdateMoneyUI();
    NextLevel();
    ui::LevelFinished(true);
}

void LuckWheel::NextLevel() {
    if (GameController* game = GameController::Instance.get()) game->NextLevel();
    SceneManager::LoadScene(0);
    ui::LevelFinished(true);
}

} // namespace ty
