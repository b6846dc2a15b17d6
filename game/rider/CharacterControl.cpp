// CharacterControl: start-up, the run's start and loss, motion, the tap phase of the duel,
// and the small actions other parts start (shoot, duck, invulnerability, grey-out).
#include "game/rider/CharacterControl.h"

#include "game/audio/SoundManager.h"
#include "game/flow/ScoreManager.h"
#include "game/rider/RiderSteps.h"
#include "game/rider/SpearLength.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"

#include <algorithm>

namespace ty {

namespace {
constexpr float kSpeedFactor = 0.1f; // distance per second per unit of playerSpeed
constexpr float kTapRise = 0.08f;
constexpr float kTapDrain = 0.2f; // per second of game time
constexpr int kPlayerStartSegments = 5;
constexpr float kShotImpulse = 100.0f;
constexpr size_t kGraySlots = 5;
} // namespace

void CharacterControl::Start() {
    double total = ScoreManager::Instance ? ScoreManager::Instance->totalMoney : 0.0;
    if (UIManager* hud = rider::Hud()) hud->UpdateTempMoneyUI(levelScore + total);
    player = Find("Player");
    Subscribe();
    PrepareCoins();
    if (GameObject* doll = ragDoll.get())
        if (Transform* mesh = doll->transform()->GetChild(0))
            m_Renderer = mesh->gameObject()->GetComponent<SkinnedMeshRenderer>();
}

// The controller's events outlive a replaced opponent, so the handlers hold a handle.
void CharacterControl::Subscribe() {
    GameController* gc = rider::Game();
    if (!gc) return;
    Ref<CharacterControl> self = this;
    gc->onGameStarted.Subscribe([self] {
        if (CharacterControl* c = self.get()) c->GameStarted();
    });
    gc->onGameOverLost.Subscribe([self] {
        if (CharacterControl* c = self.get()) c->GameOver();
    });
}

void CharacterControl::GameStarted() {
    isGameStarted = true;
    horse = transform()->GetChild(rider::kHorseChild);
    if (Animator* anim = HorseAnimator()) anim->SetBool("isRunning", true);
    HorseAudioSource = horse ? horse->gameObject()->GetComponent<AudioSource>() : nullptr;

    if (isPlayer) {
        if (AudioSource* run = HorseAudioSource.get()) {
            run->loop = true;
            run->clip = horseRunSFX;
            run->Play();
        }
        LengthenLance(kPlayerStartSegments);
    } else if (spearLengthController) {
        LengthenLance(1);
        if (UIManager* hud = rider::Hud()) hud->IncreaseOpponentBrainScale(0.2f);
    }
    if (GameController* gc = rider::Game()) gc->SwitchOpponentTriggers(false);
}

// Runs twice on a duel lost without a shield: once from the duel, once from the event.
void CharacterControl::GameOver() {
    if (!isPlayer) return;
    if (SoundManager::Instance) SoundManager::Instance->PlayWrongSFX();
    if (Animator* anim = HorseAnimator()) anim->SetTrigger("Die");
    isGameStarted = false;
    if (GameController* gc = rider::Game()) gc->isGameOver = true;
}

void CharacterControl::Update() {
    MoveAlongRoad();
    if (startEndTaping) TapPhase();
}

void CharacterControl::MoveAlongRoad() {
    const float step = Time::deltaTime() * kSpeedFactor * playerSpeed;
    GameController* gc = rider::Game();
    if (isGameStarted && !reverseDirection)
        transform()->localPosition.z += step;
    else if (gc && gc->isGameWon && reverseDirection)
        transform()->localPosition.z -= step;
}

// One rise per frame however many touches began, then the frame's drain.
void CharacterControl::TapPhase() {
    UIManager* hud = rider::Hud();
    if (!hud) return;
    if (isPlayer) {
        if (Input::GetPointerDown()) hud->IncreaseProgress(kTapRise);
        hud->DecreaseProgress(kTapDrain * Time::deltaTime());
    }
    if (hud->isTapProgressEmpty() && isPlayer) {
        startEndTaping = false;
        hud->HideStreakText();
    }
}

void CharacterControl::Shoot(Vector3 pos) {
    if (!canShoot || !Canon) return;
    GameObject* shot = Instantiate(*Canon, pos, kIdentity);
    if (auto* body = shot->GetComponent<Rigidbody>())
        body->AddForce(kShotImpulse * shot->transform()->forward(), ForceMode::Impulse);
}

void CharacterControl::Duck() {
    if (!isGameStarted) return;
    Ref<Transform> self = transform();
    Tweens::LocalMoveY(transform(), -2.0f, 0.5f).OnComplete([self] {
        if (Transform* t = self.get()) Tweens::LocalMoveY(t, -1.4f, 0.5f);
    });
}

Routine CharacterControl::EnableDeath() {
    co_await Wait(1.5);
    canDie = true;
}

void CharacterControl::TurnGray() {
    SkinnedMeshRenderer* mesh = m_Renderer.get();
    if (!mesh) return;
    auto slots = mesh->materials;
    std::fill_n(slots.begin(), std::min(kGraySlots, slots.size()), mat_Gray);
    mesh->materials = slots;
}

void CharacterControl::LengthenLance(int segments) {
    SpearLength* lance = spearLengthController.get();
    for (int i = 0; lance && i < segments; ++i)
        lance->IncreaseLength();
}

Animator* CharacterControl::HorseAnimator() const { return rider::FirstChildAnimator(horse.get()); }

} // namespace ty
