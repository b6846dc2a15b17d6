// CharacterControl: the end-of-road volumes ("End", "battleGround", "SecondBattle") and the
// joust's routines. Waits count scaled game time, so they stretch under slow motion.
#include "game/rider/CharacterControl.h"

#include "game/audio/SoundManager.h"
#include "game/flow/ScoreManager.h"
#include "game/rider/OpponentSpeedDamper.h"
#include "game/rider/RiderSteps.h"
#include "game/rider/SlowMoManager.h"
#include "game/rider/SpearLength.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/services/CutscenePlayer.h"

namespace ty {

namespace {
constexpr const char* kFinalOpponentPath = "Road/EndWallWin(Clone)/Finaloppoonent";
constexpr int kDuelSegments = 5;
constexpr float kSecondDuelOpponentSpeed = 15.0f;
constexpr float kWeddingSpeed = 1.35f;

// Looked up by scene path on each call. Renaming an object on that path makes this null, and
// callers then carry on without a rival.
CharacterControl* FinalOpponent() {
    GameObject* go = Find(kFinalOpponentPath);
    return go ? go->GetComponent<CharacterControl>() : nullptr;
}

void StopSound(const Ref<AudioSource>& source) {
    if (AudioSource* s = source.get()) s->Stop();
}

void StartSlowMotion(const Ref<SlowMoManager>& slowMo) {
    if (SlowMoManager* s = slowMo.get()) s->DoSlowMotionEffect();
}
} // namespace

// The shield is handled for both roles; after that an opponent only stops, while the player opens
// the battle trigger and starts the joust.
void CharacterControl::OnEnd() {
    if (isShieldActive) {
        // The shield is kept for the duel: losing it then buys a second one.
        rider::SetChildShown(transform(), rider::kShieldVisualChild, false);
        // LostTapping reads this flag: a lost duel then costs the shield instead of the game. It
        // clears the flag, so one shield buys one more duel.
        shouldGoAnotherBattle = true;
        Debug::Log("Player Has his Shield On , if Hit can go another round");
    }
    if (!isPlayer) {
        playerSpeed = 0;
        if (auto* damper = GetComponent<OpponentSpeedDamper>()) damper->isAlive = false;
        return;
    }
    // Set on arrival, before the duel is decided. FallOpponent and ReviveOpponent test it, so no
    // replacement opponent appears from here on.
    if (GameController* gc = rider::Game()) gc->isGameWon = true;
    rider::SetShown(playerBattleTrigger, true);
    StartRoutine(StartJoustingBattle());
}

// One duel has one outcome: later contacts wait for "SecondBattle" to clear the flag.
void CharacterControl::OnBattleGround() {
    if (battleEnding) return;
    if (UIManager* hud = rider::Hud()) hud->HideStreakText();
    if (isPlayer) {
        rider::SetPriority(vcamTop, 102);
        // The outcome is fixed at the moment of contact: the player wins only if the tap meter has
        // filled by then.
        StartRoutine(shouldKillOpponent_ ? KillOpponent() : LostTapping());
    }
    battleEnding = true;
}

// Clearing battleEnding lets the next battleground contact decide again; without it OnBattleGround
// would return at once.
void CharacterControl::OnSecondBattle() {
    battleEnding = false;
    if (!isPlayer) return;
    if (CharacterControl* rival = FinalOpponent()) {
        if (Transform* spot = rival->secondEnemypos.get())
            rival->transform()->SetPosition(spot->position());
        // With the road's factor of 0.1 this is 15 * 0.1 = 1.5 units per second, so the rival
        // approaches slowly.
        rival->playerSpeed = kSecondDuelOpponentSpeed;
    }
    // LostTapping raised this camera to 104, above the duel's 100 to 102, so it must drop before
    // the duel cameras can take over. The others return to 0 so that the same climb can run again.
    if (GameController* gc = rider::Game()) rider::SetPriority(gc->camGameplay, 0);
    rider::SetShown(playerBattleTrigger, true);
    rider::SetPriority(vcamEnd, 100);
    rider::SetPriority(vcamFront, 0);
    rider::SetPriority(vcamPlayer, 0);
    rider::SetPriority(vcamTop, 0);
    StartRoutine(StartJoustingBattle());
}

// A routine of a lost first duel may still be waiting for a full meter during a second
// duel; whenever the meter fills, its last step counts for the duel in progress.
Routine CharacterControl::StartJoustingBattle() {
    // Runs for each duel, so a second one asks for another five segments.
    if (isPlayer) LengthenLance(kDuelSegments);
    rider::SetPriority(vcamEnd, 100);
    rider::SetChildShown(transform(), rider::kDuelMarkerChild, true);
    if (UIManager* hud = rider::Hud()) hud->ShowStreakUI();
    // Opens the tap phase in Update before the camera moves, so taps already count during the two
    // seconds of waits below.
    startEndTaping = true;
    co_await Wait(1.0);

    rider::SetPriority(vcamFront, 101);
    co_await Wait(1.0);

    rider::SetPriority(vcamTop, 102);
    rider::SetChildShown(transform(), rider::kDuelMarkerChild, false);
    if (GameController* gc = rider::Game()) {
        // Cleared until the meter fills, so an earlier result cannot stand for this duel.
        gc->isPlayerWon = false;
        gc->SwitchOpponentTriggers(false);
    }
    // There is no time limit: a loss is decided by OnBattleGround, not here. The HUD is fetched on
    // each check, so a missing one just keeps the routine waiting.
    co_await WaitUntil{[] {
        UIManager* hud = rider::Hud();
        return hud && hud->isTapProgressFull();
    }};

    // Fetched again because the wait may be long and a pointer taken before it could be stale.
    GameController* gc = rider::Game();
    if (gc) gc->SwitchOpponentTriggers(true);
    startEndTaping = false;
    if (UIManager* hud = rider::Hud()) {
        hud->VibrateSuccessHaptics();
        hud->HideStreakText();
    }
    shouldKillOpponent_ = true;
    if (gc) gc->isPlayerWon = true;
}

Routine CharacterControl::KillOpponent() {
    if (!isPlayer) co_return;
    if (SpearLength* lance = spearLengthController.get())
        if (GameObject* spear = lance->Spear.get())
            if (auto* capsule = spear->GetComponent<CapsuleCollider>()) capsule->SetEnabled(true);
    UIManager* hud = rider::Hud();
    if (hud) hud->HideStreakText();
    // The final opponent's model and ragdoll replace the scene's settings; without a rival the
    // fields are used as they stand.
    if (CharacterControl* rival = FinalOpponent()) {
        opponent = rival->originalCharacter;
        opponentRD = rival->ragDoll;
    }
    if (Animator* anim = animator.get()) anim->SetTrigger("Attack");
    ReleaseRagdoll(opponent.get(), opponentRD.get());
    if (hud) hud->HideProgress();
    StopSound(HorseAudioSource);
    StartSlowMotion(slowMoManager);
    // The waits add up to 0.25 + 2 + 2 + 11.25 = 15.5 s of game time before the win panel. Camera
    // priorities keep climbing, 104 then 105, to outrank the duel's 102.
    co_await Wait(0.25);

    co_await Wait(2.0);
    if (SoundManager::Instance) SoundManager::Instance->PlayWinKillEnemy();
    rider::SetPriority(vcamPlayer, 104);
    co_await Wait(2.0);

    rider::SetPriority(vcamWedding, 105);
    if (CutscenePlayer* cut = WeddingCutScene.get()) {
        cut->speed = kWeddingSpeed;
        cut->Play();
    }
    playerSpeed = 0;
    co_await Wait(11.25);

    // The run's earnings become stage money before the HUD is refreshed and the win panel opens.
    if (ScoreManager::Instance) ScoreManager::Instance->AddStageMoney(levelScore);
    if ((hud = rider::Hud())) {
        hud->UpdateMoneyUI();
        hud->ShowGameWonPanel();
    }
    if (Animator* anim = animator.get()) anim->SetEnabled(false);
    if (Animator* anim = HorseAnimator()) anim->speed = 0;
    playerSpeed = 0;
}

Routine CharacterControl::LostTapping() {
    if (!isPlayer) co_return;
    StopSound(HorseAudioSource);
    UIManager* hud = rider::Hud();
    if (hud) hud->HideStreakText();
    if (SoundManager::Instance) SoundManager::Instance->PlaySpearhitbodyRandom();

    // The flag, not isShieldActive, decides this branch. battleEnding stays set on the way out, so
    // further battleground contacts are ignored until the second battle.
    if (shouldGoAnotherBattle) {
        // The shield saves the player: ride on towards "SecondBattle".
        if (GameController* gc = rider::Game()) {
            gc->playDeathVFX();
            rider::SetPriority(gc->camGameplay, 104);
        }
        isShieldActive = false;
        DropShield();
        shouldGoAnotherBattle = false;
        if (hud) hud->HideProgress();
        co_return;
    }

    // The final loss: the body falls first, the rider turns gray after 0.25 s, and the panel
    // follows 4.25 s of game time after the fall.
    ReleaseRagdoll(originalCharacter.get(), ragDoll.get());
    GameOver();
    StartSlowMotion(slowMoManager);
    co_await Wait(0.25);

    TurnGray();
    co_await Wait(2.0);
    rider::SetPriority(vcamPlayer, 104);
    co_await Wait(2.0);
    if ((hud = rider::Hud())) hud->ShowGameOverPanel();
}

// Either argument may be null; the model is hidden even when there is no doll to show.
void CharacterControl::ReleaseRagdoll(GameObject* model, GameObject* doll) {
    if (model) model->SetActive(false);
    if (!doll) return;
    // An enabled animator would keep posing the bones against the physics.
    if (auto* anim = doll->GetComponent<Animator>()) anim->SetEnabled(false);
    // Detached with its world pose kept, so the body stays where it fell instead of riding on with
    // its parent.
    doll->transform()->SetParent(nullptr, true);
    doll->SetActive(true);
}

} // namespace ty
