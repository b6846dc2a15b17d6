// CharacterControl: start-up, the run's start, motion, the trigger handler (tags tested in a
// fixed order, the first match decides) and the small actions other parts start.
#include "game/rider/CharacterControl.h"

#include "game/ChildOrder.h"
#include "game/SceneSteps.h"
#include "game/audio/SoundManager.h"
#include "game/flow/ScoreManager.h"
#include "game/rider/RiderSteps.h"
#include "game/rider/SpearLength.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"

namespace ty {

namespace {
constexpr float kSpeedFactor = 0.1f; // distance per second per unit of playerSpeed
constexpr float kShotImpulse = 100.0f;
} // namespace

// The counter shows the saved total plus this rider's levelScore, and a missing wallet counts as
// 0. Handlers are subscribed here, so a rider whose Start runs after the run has begun needs a
// direct GameStarted call.
void CharacterControl::Start() {
    double total = ScoreManager::Instance ? ScoreManager::Instance->totalMoney : 0.0;
    if (UIManager* hud = Hud()) hud->UpdateTempMoneyUI(levelScore + total);
    player = Find("Player");
    Subscribe();
    PrepareCoins();
    if (GameObject* doll = ragDoll.get())
        if (Transform* mesh = doll->transform()->GetChild(childorder::ragdoll::kMesh))
            m_Renderer = mesh->gameObject()->GetComponent<SkinnedMeshRenderer>();
}

// The controller's events outlive a replaced opponent, so the handlers hold a handle.
void CharacterControl::Subscribe() {
    // Without a controller nothing is subscribed, and the rider stays still until something calls
    // GameStarted.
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

// Raises isGameStarted, which MoveAlongRoad needs for riding forward and Duck needs to act at all.
void CharacterControl::GameStarted() {
    isGameStarted = true;
    // Must come before HorseAnimator() and the audio lookup, because both work from this handle.
    horse = transform()->GetChild(childorder::rider::kHorse);
    if (Animator* anim = HorseAnimator()) anim->SetBool("isRunning", true);
    HorseAudioSource = horse ? horse->gameObject()->GetComponent<AudioSource>() : nullptr;

    // An opponent without a lance skips StartRunning, yet still rides, since motion depends only
    // on isGameStarted and playerSpeed.
    if (isPlayer)
        player_.StartRunning();
    else if (spearLengthController)
        opponent_.StartRunning();
    if (GameController* gc = rider::Game()) gc->SwitchOpponentTriggers(false);
}

void CharacterControl::Update() {
    MoveAlongRoad();
    if (startEndTaping && isPlayer) player_.TapPhase();
}

// Scaled by frame time, so speed does not depend on frame rate: the default playerSpeed of 100
// gives 100 * 0.1 = 10 units per second. A reversed rider stands still until the game is won, then
// rides back along -z.
void CharacterControl::MoveAlongRoad() {
    const float step = Time::deltaTime() * kSpeedFactor * playerSpeed;
    GameController* gc = rider::Game();
    Vector3 at = transform()->localPosition();
    if (isGameStarted && !reverseDirection)
        at.z += step;
    else if (gc && gc->isGameWon && reverseDirection)
        at.z -= step;
    else
        return;
    transform()->SetLocalPosition(at);
}

void CharacterControl::OnTriggerEnter(Collider& other) {
    GameObject* item = other.gameObject();
    const std::string& tag = item->tag;
    Debug::Log("other ", tag);
    if (tag == "FinishLine")
        OnFinishLine();
    else if (tag == "End")
        OnEnd();
    else if (tag == "battleGround")
        duel_.OnBattleGround();
    else if (tag == "SecondBattle")
        duel_.OnSecondBattle();
    else if (tag == "Hit")
        OnHit();
    else if (tag == "money") {
        // For an opponent the branch still matches but does nothing, so the money stays on the
        // road.
        if (isPlayer) player_.OnMoney(*item);
    } else if (tag == "GoodCollectable")
        OnGoodCollectable(*item);
    else if (tag == "Shield")
        shield_.OnShield(*item);
}

void CharacterControl::OnFinishLine() {
    if (Animator* anim = animator.get()) anim->SetBool("Win", true);
}

// The player's battle trigger is switched on inside "End" and reports the volume again:
// one end of the road is one duel start.
void CharacterControl::OnEnd() {
    if (isPlayer && duel_.hasBegun()) return;
    // Runs before the duel begins, so the shield's effect on the duel is settled first.
    if (isShieldActive) shield_.KeepForDuel();
    if (isPlayer)
        duel_.Begin();
    else
        opponent_.StopAtEnd();
}

// canDie is tested first, so a rider who cannot be hurt makes no sound and loses nothing. A shield
// is tested next and takes the whole hit, so neither role's own penalty runs.
void CharacterControl::OnHit() {
    if (!canDie) return;
    if (SoundManager::Instance) SoundManager::Instance->PlayWrongSFX();
    if (isShieldActive) {
        shield_.TakeHit();
        return;
    }
    if (isPlayer)
        player_.OnHit();
    else
        opponent_.FallOpponent();
    Debug::Log("uncomment GameOver");
}

void CharacterControl::OnGoodCollectable(GameObject& item) {
    // The opponent's helper returns false when it leaves the item, and the early return then keeps
    // it from being destroyed.
    if (isPlayer)
        player_.OnGoodCollectable(item);
    else if (!opponent_.OnGoodCollectable(item))
        return;
    Destroy(&item);
}

// The copy is created unrotated, so the impulse follows the world's forward axis and not the
// rider's facing. A template without a Rigidbody appears but gets no push.
void CharacterControl::Shoot(Vector3 pos) {
    if (!canShoot || !Canon) return;
    GameObject* shot = Instantiate(*Canon, pos, kIdentity);
    if (auto* body = shot->GetComponent<Rigidbody>())
        body->AddForce(kShotImpulse * shot->transform()->forward(), ForceMode::Impulse);
}

// Down and up take 0.5 s each. The second tween starts from a callback, so it goes through a
// handle in case the rider is destroyed meanwhile. The height ends at -1.4 whatever it was before.
void CharacterControl::Duck() {
    if (!isGameStarted) return;
    Ref<Transform> self = transform();
    Tweens::LocalMoveY(transform(), -2.0f, 0.5f).OnComplete([self] {
        if (Transform* t = self.get()) Tweens::LocalMoveY(t, -1.4f, 0.5f);
    });
}

// Does nothing without a lance or with a count of zero or less.
void CharacterControl::LengthenLance(int segments) {
    SpearLength* lance = spearLengthController.get();
    for (int i = 0; lance && i < segments; ++i)
        lance->IncreaseLength();
}

Animator* CharacterControl::HorseAnimator() const { return rider::HorseAnimatorOf(horse.get()); }

} // namespace ty
