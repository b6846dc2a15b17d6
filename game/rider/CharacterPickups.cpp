// CharacterControl: the trigger handler (tags tested in a fixed order, the first match
// decides), hits, pick-ups, the carried shield, the coin pool and the replacement of a
// fallen opponent.
#include "game/rider/CharacterControl.h"

#include "game/audio/SoundManager.h"
#include "game/flow/ScoreManager.h"
#include "game/rider/OpponentSpeedDamper.h"
#include "game/rider/RiderSteps.h"
#include "game/rider/SpearLength.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/FeedbackPlayer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <limits>

namespace ty {

namespace {
constexpr int kAttachedShieldChild = 2; // the mount holds two children before a shield
constexpr double kDroppedShieldLife = 3.0;
constexpr double kReviveDelay = 2.0;
constexpr float kReviveLaneX = 0.71f;
constexpr float kReviveBehind = 10.0f;
constexpr float kReviveSpeed = 150.0f;
const Vector2 kCoinRest{250.0f, -350.0f};

SoundManager* Sounds() { return SoundManager::Instance.get(); }
} // namespace

void CharacterControl::OnTriggerEnter(Collider& other) {
    // The tag is held by reference, so it is valid only while the item lives; the branches that
    // destroy the item are the last to run.
    GameObject* item = other.gameObject();
    const std::string& tag = item->tag;
    Debug::Log("other " + tag);
    if (tag == "FinishLine")
        OnFinishLine();
    else if (tag == "End")
        OnEnd();
    else if (tag == "battleGround")
        OnBattleGround();
    else if (tag == "SecondBattle")
        OnSecondBattle();
    else if (tag == "Hit")
        OnHit();
    else if (tag == "money")
        OnMoney(*item);
    else if (tag == "GoodCollectable")
        OnGoodCollectable(*item);
    else if (tag == "Shield")
        OnShield(*item);
}

void CharacterControl::OnFinishLine() {
    if (Animator* anim = animator.get()) anim->SetBool("Win", true);
}

void CharacterControl::OnHit() {
    if (!canDie) return;
    if (Sounds()) Sounds()->PlayWrongSFX();
    if (isShieldActive) {
        // The shield takes the hit: nothing else changes, and the next 1.5 s are safe.
        canDie = false;
        rider::SetChildShown(transform(), rider::kShieldVisualChild, false);
        isShieldActive = false;
        DropShield();
        // canDie stays false until this routine restores it, so contacts in between return at the
        // top of OnHit. Without it the rider could never be hit again.
        StartRoutine(EnableDeath());
        return;
    }
    UIManager* hud = rider::Hud();
    // A hit costs the player brain scale and lance length but does not end the run; an opponent
    // falls at the first unshielded hit.
    if (isPlayer) {
        if (hud) {
            hud->DecreaseBrainScale(0.2f);
            hud->ShowHitEffect();
        }
        if (SpearLength* lance = spearLengthController.get()) lance->DecreaseLength();
        if (Animator* anim = animator.get()) anim->SetTrigger("React");
        if (FeedbackPlayer* fx = HitVFXFeedback.get()) fx->PlayFeedbacks();
    } else {
        FallOpponent();
    }
    Debug::Log("uncomment GameOver");
}

// Swaps the model for the ragdoll, throws it ahead, stops the rider and, while the game is not
// won, schedules a replacement.
void CharacterControl::FallOpponent() {
    if (UIManager* hud = rider::Hud()) hud->DecreaseOpponentBrainScale(0.2f);
    if (SpearLength* lance = spearLengthController.get()) lance->DecreaseLength();
    GameObject* model = originalCharacter.get();
    if (model) model->SetActive(false);
    if (GameObject* doll = ragDoll.get()) {
        doll->SetActive(true);
        // The doll lands 6 to 12.5 units ahead of the model: from z 40 it ends between 46 and
        // 52.5. The hidden model still has a position; without a model the rider's own is used.
        float modelZ = model ? model->transform()->position().z : transform()->position().z;
        Tweens::MoveZ(doll->transform(), modelZ + Random::Float(6.0f, 12.5f), 0.5f);
        doll->transform()->SetParent(nullptr, true);
    }
    if (auto* damper = GetComponent<OpponentSpeedDamper>()) damper->isAlive = false;
    playerSpeed = 0;
    GameController* gc = rider::Game();
    // isRevivng keeps a second hit during the delay from starting another replacement.
    if (!isRevivng && gc && !gc->isGameWon) {
        isRevivng = true;
        StartRoutine(ReviveOpponent());
    }
}

void CharacterControl::OnMoney(GameObject& item) {
    if (!isPlayer) return;
    // Kept apart from the wallet: KillOpponent later hands this sum over as stage money, while the
    // total below grows at once. Without a wallet the coin still counts here and is still removed.
    levelScore += 1;
    if (Sounds()) Sounds()->PlayCollectCash();
    if (moneyVFx) Instantiate(*moneyVFx, item.transform()->position(), kIdentity);
    if (ScoreManager* wallet = ScoreManager::Instance.get()) {
        wallet->AddMoneyToTotal(1);
        if (UIManager* hud = rider::Hud()) hud->UpdateTempMoneyUI(wallet->totalMoney);
    }
    Destroy(&item);
}

void CharacterControl::OnGoodCollectable(GameObject& item) {
    UIManager* hud = rider::Hud();
    const Vector3 at = item.transform()->position();
    // The player gains more than an opponent from the same item: 0.6 against 0.2 of brain scale
    // and three lance segments against one.
    if (isPlayer) {
        if (hud) hud->IncreaseBrainScale(0.6f);
        if (Sounds()) Sounds()->PlayCollectItems();
        if (PowerUpVFX) Instantiate(*PowerUpVFX, at, kIdentity);
        LengthenLance(3);
    } else {
        if (reverseDirection) return; // the item stays for someone else
        if (hud) hud->IncreaseOpponentBrainScale(0.2f);
        for (int i = 0; PowerUpVFX && i < 2; ++i)
            Instantiate(*PowerUpVFX, at, kIdentity);
        LengthenLance(1);
    }
    Destroy(&item);
}

void CharacterControl::OnShield(GameObject& pickup) {
    if (isShieldActive) return; // one shield at a time; the pick-up stays
    rider::SetChildShown(transform(), rider::kShieldVisualChild, true);
    Destroy(&pickup);
    isShieldActive = true;
    AttachShield();
}

// The new shield becomes a sibling of the marker, the last child of the mount, where DropShield
// looks for it by index.
void CharacterControl::AttachShield() {
    if (Sounds()) Sounds()->PlayCollectShield();
    Transform* marker = PlayerShieldPos.get();
    if (PlayerShieldPref && marker && marker->parent())
        Instantiate(*PlayerShieldPref, marker->parent());
}

// Index 2 is the mount's third child, so adding or removing other children there would drop the
// wrong object or none. Detaching the shield brings the mount back to two children, and the next
// one lands on the same index.
void CharacterControl::DropShield() {
    Transform* marker = PlayerShieldPos.get();
    Transform* mount = marker ? marker->parent() : nullptr;
    Transform* shield = mount ? mount->GetChild(kAttachedShieldChild) : nullptr;
    if (!shield) return;
    // Turning kinematic off hands the plate to physics, so it falls during the 3 s before the
    // shield is destroyed.
    if (Transform* plate = shield->GetChild(0))
        if (auto* body = plate->gameObject()->GetComponent<Rigidbody>()) body->isKinematic = false;
    shield->SetParent(nullptr, true);
    Destroy(shield->gameObject(), kDroppedShieldLife);
}

// No code starts it; scene content may.
Routine CharacterControl::DeactivateShield() {
    co_await Wait(12.0);
    rider::SetChildShown(transform(), rider::kShieldVisualChild, false);
    isShieldActive = false;
}

// Builds the whole pool up front; coins are reused afterwards, never created in flight. Without a
// template the pool stays empty and AnimateCoins does nothing.
void CharacterControl::PrepareCoins() {
    coinsQueue.clear();
    Transform* target = targetCoinsPos.get();
    for (int i = 0; coinsPrefab && i < maxCoins; ++i) {
        GameObject* coin = Instantiate(*coinsPrefab);
        // Parented before it is placed, because the anchored position is relative to the parent.
        // Keeping the world pose can change the local scale, so that is set back to 1 below.
        coin->transform()->SetParent(target, true);
        if (auto* rt = coin->GetComponent<RectTransform>()) rt->SetAnchoredPosition(kCoinRest);
        coin->transform()->localScale = Vector3{1.0f};
        coin->SetActive(false);
        coinsQueue.push_back(coin);
    }
}

void CharacterControl::AnimateCoins() {
    const double money = ScoreManager::Instance ? ScoreManager::Instance->currentStageMoney : 0.0;
    // Truncated towards zero; beyond the int range only the pool's size matters anyway.
    int amount = 0;
    // Converting a double beyond the int range is undefined, so the limit is tested before the
    // cast. An amount of 7.9 flies 7 coins; zero, negative and NaN amounts fly none.
    if (money >= static_cast<double>(std::numeric_limits<int>::max()))
        amount = std::numeric_limits<int>::max();
    else if (money > 0)
        amount = static_cast<int>(std::trunc(money));
    AnimateCoins(amount);
}

// A coin is back in the queue only once its flight has ended, so a repetition that finds
// the queue empty flies nothing (and is not made up later).
void CharacterControl::AnimateCoins(int amount) {
    Transform* target = targetCoinsPos.get();
    // With 50 asked for and 20 idle, 20 coins fly and the loop ends on the empty queue.
    for (int i = 0; i < amount && !coinsQueue.empty(); ++i) {
        Ref<GameObject> ref = coinsQueue.front();
        coinsQueue.pop_front();
        GameObject* coin = ref.get();
        // A coin destroyed elsewhere leaves the pool for good and still uses up one repetition.
        if (!coin) continue;
        coin->SetActive(true);
        if (auto* rt = coin->GetComponent<RectTransform>()) {
            const float dx = static_cast<float>(Random::Int(-250, 249));
            const float dy = static_cast<float>(Random::Int(-250, 249));
            // Scatters the start around the current place: from rest at (250, -350) a first flight
            // begins with x in 0 to 499 and y in -600 to -101. Nothing moves a coin back to rest,
            // so later flights scatter from where the last one ended.
            rt->SetAnchoredPosition(rt->currentAnchoredPosition() + Vector2{dx, dy});
        }
        // Without a target the coin flies to its own place, then is hidden and queued as usual.
        const Vector3 end = target ? target->position() : coin->transform()->position();
        // Rider and coin may both be gone before the flight ends, so the callback holds handles
        // and checks each.
        Ref<CharacterControl> self = this;
        Tweens::Move(coin->transform(), end, Random::Float(1.7f, 2.0f))
            .SetEase(Ease::InOutBack)
            .OnComplete([self, ref] {
                GameObject* c = ref.get();
                if (!c) return;
                c->SetActive(false);
                if (CharacterControl* owner = self.get()) owner->coinsQueue.push_back(ref);
            });
    }
}

Routine CharacterControl::ReviveOpponent() {
    isRevivng = true;
    co_await Wait(kReviveDelay);
    if (GameObject* old = Find("Opponent")) Destroy(old);
    // Read after the delay, since the player may have reached the end of the road meanwhile; a won
    // game gets no new opponent.
    GameController* gc = rider::Game();
    GameObject* anchor = player.get();
    if (gc && !gc->isGameWon && gc->GetOpponentPrefab() && anchor) {
        const Vector3 p = anchor->transform()->position();
        // Placed 10 units behind the player, so a player at z 120 gets a rival at z 110. At speed
        // 150 it covers 15 units per second against the default 10 and draws level in about 2 s.
        GameObject* copy = Instantiate(*gc->GetOpponentPrefab(),
                                       Vector3{kReviveLaneX, p.y, p.z - kReviveBehind}, kIdentity);
        if (auto* next = copy->GetComponent<CharacterControl>()) {
            next->playerSpeed = kReviveSpeed;
            // The lance's parts must be ready before GameStarted, which adds its first segments.
            if (SpearLength* lance = next->spearLengthController.get()) lance->InitSpearParts();
            // The start event has already fired and this copy missed it, so it is started by hand.
            next->GameStarted();
        }
        if (Animator* anim = rider::FirstChildAnimator(copy->transform()->GetChild(0)))
            anim->SetTrigger("isRunning");
        // The fallen rider removes itself only once a copy exists; otherwise it stays, and the
        // cleared flag lets a later fall try again.
        Destroy(gameObject());
    }
    isRevivng = false;
}

} // namespace ty
