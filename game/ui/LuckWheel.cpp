// LuckWheel: the luck wheel's sweep, its stop, the two reward claims and the next level.
#include "game/ui/LuckWheel.h"

#include "game/SceneSteps.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiSteps.h"

#include "game/audio/SoundManager.h"
#include "game/flow/GameController.h"
#include "game/flow/MoneyText.h"
#include "game/flow/ScoreManager.h"
#include "game/rider/CharacterControl.h"
#include "game/ui/LevelCurtain.h"
#include "game/ui/LuckWheelBands.h"
#include "game/ui/MoneyCountUp.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/anim/Animator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cstring>

namespace ty {

// Runs every frame whatever screen is shown, so the pointer is already moving when the
// won panel appears. While the pointer is hidden nobody sees it turn: it takes the sweep's
// latest turn when it shows (ShowPendingTurn), and the band comes from the angle.
void LuckWheel::WheelMotion() {
    if (ui_.isLuckWheelClicked) return;
    RectTransform* pointer = ui_.luckWheelController.get();
    if (!pointer) return;
    sweptAngle_ = LuckWheelSweepAngle(Time::time(), ui_.minWheelRotation, ui_.maxWheelRotation,
                                      ui_.WheelSpeed);
    turnPending_ = true;
    ShowPendingTurn();
    UpdateMultipliedWheelText();
}

void LuckWheel::ShowPendingTurn() {
    RectTransform* pointer = ui_.luckWheelController.get();
    if (!turnPending_ || !pointer || !pointer->gameObject()->activeInHierarchy()) return;
    pointer->transform()->SetLocalEulerAngles({0.0f, 0.0f, sweptAngle_});
    sweptTurn_ = pointer->transform()->localRotation();
    turnPending_ = false;
}

// In the dead zone nothing changes: the amount of the last band crossed stays.
void LuckWheel::UpdateMultipliedWheelText() {
    RectTransform* pointer = ui_.luckWheelController.get();
    ScoreManager* wallet = ScoreManager::Instance.get();
    if (!pointer || !wallet) return;
    const Quaternion& turn = pointer->transform()->localRotation();
    std::optional<int> band;
    if (turnPending_) {
        band = LuckWheelMultiplierOfTurn(sweptAngle_);
        if (!band) band = LuckWheelMultiplier(ToEulerDegrees(EulerDegrees({0, 0, sweptAngle_})).z);
    } else if (std::memcmp(&turn, &sweptTurn_, sizeof turn) == 0) {
        band = LuckWheelMultiplierOfTurn(sweptAngle_);
    }
    const int k = band ? *band : LuckWheelMultiplier(pointer->transform()->localEulerAngles().z);
    if (k == 0) return;
    const double stage = wallet->GetStageMoney();
    ui_.multipliedMoney = k == 2 ? stage + stage : stage * k;
    Text* label = ui_.multipliedStageMoney.get();
    if (!label || (ui_.multipliedMoney == shownMoney_ && label->text == shownText_)) return;
    shownMoney_ = ui_.multipliedMoney;
    shownText_ = FormatMoney(shownMoney_);
    label->SetText(shownText_);
}

void LuckWheel::LuckWheelClikced() {
    ui_.isLuckWheelClicked = true;
    if (Animator* arrow = ui_.luckWheelArrowAnimator.get()) arrow->SetBool("isClicked", true);
    UpdateMultipliedWheelText();
    ui_.UpdateMoneyUI();
    if (GameController* game = GameController::Instance.get()) game->isGameWon = false;
}

namespace {
// What the money label shows before and after a claim (UpdateMoneyUI's sum).
double ShownMoney(const ScoreManager& wallet) {
    return wallet.GetTotalMoney() + wallet.GetStageMoney();
}
} // namespace

void LuckWheel::AddWheelScore() {
    if (SoundManager* sound = SoundManager::Instance.get()) sound->PlayClaimCoins();
    if (ScoreManager* wallet = ScoreManager::Instance.get()) {
        const double before = ShownMoney(*wallet);
        wallet->AddMultipliedStageMoneyTotal(ui_.multipliedMoney);
        CountUp(before, ShownMoney(*wallet));
    }
    ui_.StartRoutine(JumptoNextLevel());
}

void LuckWheel::AddWheelScoreWithoutAds() {
    if (ScoreManager* wallet = ScoreManager::Instance.get()) {
        const double before = ShownMoney(*wallet);
        wallet->AddStageMoneyToTotal();
        CountUp(before, ShownMoney(*wallet));
    }
    ui_.StartRoutine(JumptoNextLevel());
}

void LuckWheel::CountUp(double from, double to) {
    if (MoneyCountUp* count = ui_.moneyCountUp.get()) count->Begin(from, to);
}

// Hiding the won panel at once keeps its claim controls from starting this twice. The
// curtain keeps its own clock, closing just before the reload and never delaying it.
Routine LuckWheel::JumptoNextLevel() {
    SetShown(ui_.gameOverWonPanel, false);
    if (LevelCurtain* curtain = ui_.levelCurtain.get())
        curtain->CloseAfter(static_cast<float>(kCoinsAfter + kReloadAfterCoins) -
                            curtain->closeSeconds);
    co_await Wait(kCoinsAfter);
    if (CharacterControl* rider = ui_.characterControl.get()) rider->AnimateCoins();
    co_await Wait(kReloadAfterCoins);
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
