// PlayerPath: what only the player's rider does on the road.
#include "game/rider/PlayerPath.h"

#include "game/SceneSteps.h"
#include "game/audio/SoundManager.h"
#include "game/flow/ScoreManager.h"
#include "game/rider/CharacterControl.h"
#include "game/rider/RiderSteps.h"
#include "game/rider/SpearLength.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/FeedbackPlayer.h"

#include <algorithm>

namespace ty {

namespace {
constexpr float kTapRise = 0.08f;
// Against 0.08 per tap, this drain takes more than 2.5 taps a second to make the meter rise.
constexpr float kTapDrain = 0.2f; // per second of game time
constexpr int kPlayerStartSegments = 5;
constexpr size_t kGraySlots = 5;

SoundManager* Sounds() { return SoundManager::Instance.get(); }
} // namespace

void PlayerPath::StartRunning() {
    if (AudioSource* run = rider_.HorseAudioSource.get()) {
        run->loop = true;
        run->clip = rider_.horseRunSFX;
        run->Play();
    }
    rider_.LengthenLance(kPlayerStartSegments);
}

// Runs twice on a duel lost without a shield: once from the duel, once from the event.
void PlayerPath::GameOver() {
    if (Sounds()) Sounds()->PlayWrongSFX();
    if (Animator* anim = rider_.HorseAnimator()) anim->SetTrigger("Die");
    rider_.isGameStarted = false;
    if (GameController* gc = rider::Game()) gc->isGameOver = true;
}

// A hit passes 0.2 and costs one lance segment, where a good item passes 0.6 and asks for three,
// so in the amounts passed one item makes up for three hits.
void PlayerPath::OnHit() {
    if (UIManager* hud = Hud()) {
        hud->DecreaseBrainScale(0.2f);
        hud->ShowHitEffect();
    }
    if (SpearLength* lance = rider_.spearLengthController.get()) lance->DecreaseLength();
    if (Animator* anim = rider_.animator.get()) anim->SetTrigger("React");
    if (FeedbackPlayer* fx = rider_.HitVFXFeedback.get()) {
        UIManager* hud = Hud();
        // With no HUD to ask, vibration counts as on.
        fx->PlayFeedbacks(!hud || hud->IsVibrationOn());
    }
}

// The item counts twice: levelScore is paid into the stage money after a won duel, while the total
// grows at once. Destroy comes last because the effect needs the item's position.
void PlayerPath::OnMoney(GameObject& item) {
    rider_.levelScore += 1;
    if (Sounds()) Sounds()->PlayCollectCash();
    if (rider_.moneyVFx) Instantiate(*rider_.moneyVFx, item.transform()->position(), kIdentity);
    if (ScoreManager* wallet = ScoreManager::Instance.get()) {
        wallet->AddMoneyToTotal(1);
        if (UIManager* hud = Hud()) hud->UpdateTempMoneyUI(wallet->totalMoney);
    }
    Destroy(&item);
}

void PlayerPath::OnGoodCollectable(GameObject& item) {
    if (UIManager* hud = Hud()) hud->IncreaseBrainScale(0.6f);
    if (Sounds()) Sounds()->PlayCollectItems();
    if (rider_.PowerUpVFX) Instantiate(*rider_.PowerUpVFX, item.transform()->position(), kIdentity);
    rider_.LengthenLance(3);
}

// One rise per frame however many touches began, then the frame's drain.
void PlayerPath::TapPhase() {
    UIManager* hud = Hud();
    if (!hud) return;
    if (Input::GetPointerDown()) hud->IncreaseProgress(kTapRise);
    hud->DecreaseProgress(kTapDrain * Time::deltaTime());
    // Checked after the rise and the drain, so a tap can rescue a nearly empty meter in the same
    // frame. Once it is empty the phase closes, while StartJoustingBattle keeps waiting for a full
    // meter.
    if (hud->isTapProgressEmpty()) {
        rider_.startEndTaping = false;
        hud->HideStreakText();
    }
}

void PlayerPath::TurnGray() {
    SkinnedMeshRenderer* mesh = rider_.m_Renderer.get();
    if (!mesh) return;
    // A copy is changed and written back whole. The slot count caps the fill: a mesh with 3
    // materials gets 3 gray ones, one with 8 gets its first 5.
    auto slots = mesh->materials;
    std::fill_n(slots.begin(), std::min(kGraySlots, slots.size()), rider_.mat_Gray);
    mesh->materials = slots;
}

} // namespace ty
