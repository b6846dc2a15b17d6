// UIManager: the luck wheel's sweep, its stop, the two reward claims and the next level.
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

void UIManager::Update() { WheelMotion(); }

// Runs every frame whatever screen is shown, so the pointer is already moving when the
// won panel appears.
void UIManager::WheelMotion() {
    if (isLuckWheelClicked) return;
    RectTransform* pointer = luckWheelController.get();
    if (!pointer) return;
    const float angle =
        LuckWheelSweepAngle(Time::time(), minWheelRotation, maxWheelRotation, WheelSpeed);
    pointer->transform()->SetLocalEulerAngles({0.0f, 0.0f, angle});
    UpdateMultipliedWheelText();
}

// In the dead zone nothing changes: the amount of the last band crossed stays.
void UIManager::UpdateMultipliedWheelText() {
    RectTransform* pointer = luckWheelController.get();
    ScoreManager* wallet = ScoreManager::Instance.get();
    if (!pointer || !wallet) return;
    const int k = LuckWheelMultiplier(pointer->transform()->localEulerAngles().z);
    if (k == 0) return;
    const double stage = wallet->GetStageMoney();
    multipliedMoney = k == 2 ? stage + stage : stage * k;
    if (Text* label = multipliedStageMoney.get()) label->SetText(FormatMoney(multipliedMoney));
}

void UIManager::LuckWheelClikced() {
    isLuckWheelClicked = true;
    if (Animator* arrow = luckWheelArrowAnimator.get()) arrow->SetBool("isClicked", true);
    UpdateMultipliedWheelText();
    UpdateMoneyUI();
    if (GameController* game = GameController::Instance.get()) game->isGameWon = false;
}

void UIManager::AddWheelScore() {
    if (SoundManager* sound = SoundManager::Instance.get()) sound->PlayClaimCoins();
    if (ScoreManager* wallet = ScoreManager::Instance.get())
        wallet->AddMultipliedStageMoneyTotal(multipliedMoney);
    StartRoutine(JumptoNextLevel());
}

void UIManager::AddWheelScoreWithoutAds() {
    if (ScoreManager* wallet = ScoreManager::Instance.get()) wallet->AddStageMoneyToTotal();
    StartRoutine(JumptoNextLevel());
}

// Hiding the won panel at once keeps its claim controls from starting this twice.
Routine UIManager::JumptoNextLevel() {
    ui::SetShown(gameOverWonPanel, false);
    co_await Wait(0.5);
    if (CharacterControl* rider = characterControl.get()) rider->AnimateCoins();
    co_await Wait(2.25);
    UpdateMoneyUI();
    NextLevel();
    ui::LevelFinished(true);
}

void UIManager::NextLevel() {
    if (GameController* game = GameController::Instance.get()) game->NextLevel();
    SceneManager::LoadScene(0);
    ui::LevelFinished(true);
}

} // namespace ty
