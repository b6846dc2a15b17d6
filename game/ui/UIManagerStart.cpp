// UIManager: start-up, the tap-to-start control, and the lost panel's retry and menu.
#include "game/ui/UIManager.h"
#include "game/ui/UiSteps.h"

#include "game/audio/SoundManager.h"
#include "game/flow/GameController.h"
#include "game/flow/MoneyText.h"
#include "game/flow/ScoreManager.h"
#include "game/rider/CharacterControl.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

namespace ty {

void UIManager::Start() {
    AnimateClaimDoubledCoins();
    AnimateTapToStart();
    ShowHideAdsRating();
    // The plain form; the rider's own start-up may refresh it in the short scale afterwards.
    if (Text* label = money.get())
        if (ScoreManager* wallet = ScoreManager::Instance.get())
            label->SetText(FormatMoney(wallet->GetTotalMoney()));
    // Without a "Player" object, or without the component on it, characterControl stays empty and
    // JumptoNextLevel skips the coin animation.
    GameObject* player = Find("Player");
    characterControl = player ? player->GetComponent<CharacterControl>() : nullptr;
    ShuffleVideoPlayer();
    // Runs the three toggles, so saved values are written back and the sound is muted or unmuted
    // here.
    SetupSettings();
    HideGameOverPanelPanel();
}

// Scales the control itself, unlike the claim pulse, which scales its label's parent. The loop is
// endless and its tween isn't kept; TapToStartClicked just hides the object.
void UIManager::AnimateTapToStart() {
    if (GameObject* control = tapToStart.get())
        Tweens::PunchScale(control->transform(), {0.5f, 0.5f, 0.5f}, 1.0f, 1, 0.0f)
            .SetLoops(-1, LoopType::Restart)
            .SetEase(Ease::InOutSine);
}

// Swaps the start controls for the two brain scales. A missing controller or sound manager skips
// its own step and the rest still runs.
void UIManager::TapToStartClicked() {
    if (GameController* game = GameController::Instance.get()) game->StartGame();
    ui::SetShown(tapToStart, false);
    ui::SetShown(rateButton, false);
    ui::SetShown(BrainScaleGO, true);
    ui::SetShown(OpponentBrainScaleGO, true);
    HideSettings();
    if (SoundManager* sound = SoundManager::Instance.get()) sound->PlayButton();
    ui::LevelFinished(true);
}

void UIManager::Retry() {
    SceneManager::LoadScene(0);
    ui::LevelFinished(false);
}

void UIManager::GoToMainMenu() {
    HideGameOverPanelPanel();
    SceneManager::LoadScene(0);
    // Undoes the zero scale that ShowSettingsMenu may have left, so the menu isn't frozen; Retry
    // leaves the scale as it is.
    Time::SetTimeScale(1);
}

void UIManager::HideClickedUI() {
    GameObject* clicked = EventSystem::currentSelectedGameObject();
    // Hides the parent of the selected object, so a button placed directly in a panel closes that
    // panel. With nothing selected, or no parent, nothing happens.
    Transform* parent = clicked ? clicked->transform()->parent() : nullptr;
    if (parent) parent->gameObject()->SetActive(false);
}

} // namespace ty
