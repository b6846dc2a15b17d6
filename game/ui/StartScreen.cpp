// StartScreen: the tap-to-start control, and the lost panel's retry and menu.
#include "game/ui/StartScreen.h"

#include "game/SceneSteps.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiSteps.h"

#include "game/audio/SoundManager.h"
#include "game/flow/GameController.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/EventSystem.h"

namespace ty {

void StartScreen::AnimateTapToStart() {
    // Loops without end; TapToStartClicked stops it by killing the tweens of this same transform.
    if (GameObject* control = ui_.tapToStart.get())
        Tweens::PunchScale(control->transform(), {0.5f, 0.5f, 0.5f}, 1.0f, 1, 0.0f)
            .SetLoops(-1, LoopType::Restart)
            .SetEase(Ease::InOutSine);
}

// The run starts before the start controls give way to the two brain scales. A missing controller
// or sound manager skips just its own step.
void StartScreen::TapToStartClicked() {
    if (GameController* game = GameController::Instance.get()) game->StartGame();
    SetShown(ui_.tapToStart, false);
    // Hidden until a load builds it again, so its endless pulse would only move it unseen.
    if (GameObject* control = ui_.tapToStart.get()) Tweens::Kill(control->transform());
    SetShown(ui_.rateButton, false);
    SetShown(ui_.BrainScaleGO, true);
    SetShown(ui_.OpponentBrainScaleGO, true);
    ui_.HideSettings();
    if (SoundManager* sound = SoundManager::Instance.get()) sound->PlayButton();
    ui::LevelFinished(true);
}

void StartScreen::Retry() {
    SceneManager::LoadScene(0);
    ui::LevelFinished(false);
}

void StartScreen::GoToMainMenu() {
    ui_.HideGameOverPanelPanel();
    SceneManager::LoadScene(0);
    // Set back to 1 whatever it was, so a slowed or paused run does not carry over into the menu.
    Time::SetTimeScale(1);
}

// Hides the parent of the selected object, so a button takes its siblings along. With nothing
// selected, or no parent, nothing changes.
void StartScreen::HideClickedUI() {
    GameObject* clicked = EventSystem::currentSelectedGameObject();
    Transform* parent = clicked ? clicked->transform()->parent() : nullptr;
    if (parent) parent->gameObject()->SetActive(false);
}

} // namespace ty
