// PlayerDuel: the end-of-road volumes and the joust's routines. Waits count scaled game
// time, so they stretch under slow motion.
#include "game/rider/PlayerDuel.h"

#include "game/ChildOrder.h"
#include "game/SceneSteps.h"
#include "game/audio/SoundManager.h"
#include "game/flow/ScoreManager.h"
#include "game/rider/CharacterControl.h"
#include "game/rider/RiderSteps.h"
#include "game/rider/SlowMoManager.h"
#include "game/rider/SpearLength.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/services/CutscenePlayer.h"

namespace ty {

namespace {
constexpr const char* kFinalOpponentPath = "Road/EndWallWin(Clone)/Finaloppoonent";
constexpr int kDuelSegments = 5;
constexpr float kSecondDuelOpponentSpeed = 15.0f;
constexpr float kWeddingSpeed = 1.35f;

// Looked up by path on each call; null when the object is absent or has no CharacterControl, so
// callers check the result.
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

// isGameWon goes up at the start of the duel, before any outcome, and stops OpponentPath from
// sending replacements; the duel's own result is kept in isPlayerWon.
void PlayerDuel::Begin() {
    begun_ = true;
    if (GameController* gc = rider::Game()) gc->isGameWon = true;
    SetShown(rider_.playerBattleTrigger, true);
    rider_.StartRoutine(StartJoustingBattle());
}

// One duel has one outcome: later contacts wait for "SecondBattle" to clear the flag.
void PlayerDuel::OnBattleGround() {
    if (rider_.battleEnding) return;
    if (UIManager* hud = Hud()) hud->HideStreakText();
    if (rider_.isPlayer) {
        // The outcome is now settled, so the next "SecondBattle" contact may stage another duel.
        restaged_ = false;
        rider::SetPriority(rider_.vcamTop, 102);
        // shouldKillOpponent_ turns true only when StartJoustingBattle sees a full meter; a
        // contact before that takes the losing path.
        rider_.StartRoutine(shouldKillOpponent_ ? KillOpponent() : LostTapping());
    }
    rider_.battleEnding = true;
}

// The player's battle trigger rides ahead of the rider's own volume, and both report
// "SecondBattle": the first contact stages the duel, the next waits for that duel's outcome.
void PlayerDuel::OnSecondBattle() {
    if (rider_.isPlayer && restaged_) return;
    rider_.battleEnding = false;
    if (!rider_.isPlayer) return;
    restaged_ = true;
    if (CharacterControl* rival = FinalOpponent()) {
        if (Transform* spot = rival->secondEnemypos.get())
            rival->transform()->SetPosition(spot->position());
        rival->playerSpeed = kSecondDuelOpponentSpeed;
    }
    // After a shielded loss camGameplay stands at 104 and vcamTop at 102; left there, both would
    // outrank the 100 given to vcamEnd below.
    if (GameController* gc = rider::Game()) rider::SetPriority(gc->camGameplay, 0);
    SetShown(rider_.playerBattleTrigger, true);
    rider::SetPriority(rider_.vcamEnd, 100);
    rider::SetPriority(rider_.vcamFront, 0);
    rider::SetPriority(rider_.vcamPlayer, 0);
    rider::SetPriority(rider_.vcamTop, 0);
    rider_.StartRoutine(StartJoustingBattle());
}

// A routine of a lost first duel may still be waiting for a full meter during a second
// duel; whenever the meter fills, its last step counts for the duel in progress.
Routine PlayerDuel::StartJoustingBattle() {
    // Runs again for a second duel, which therefore asks for another five segments.
    if (rider_.isPlayer) rider_.LengthenLance(kDuelSegments);
    rider::SetPriority(rider_.vcamEnd, 100);
    SetChildShown(rider_.transform(), childorder::rider::kDuelMarker, true);
    if (UIManager* hud = Hud()) hud->ShowStreakUI();
    // Set before the camera waits, so taps can count for two seconds of game time before the
    // routine begins to watch the meter.
    rider_.startEndTaping = true;
    co_await Wait(1.0);

    rider::SetPriority(rider_.vcamFront, 101);
    co_await Wait(1.0);

    rider::SetPriority(rider_.vcamTop, 102);
    SetChildShown(rider_.transform(), childorder::rider::kDuelMarker, false);
    if (GameController* gc = rider::Game()) {
        // FinalEnemy reads this flag at "battleGround": false lets it strike, and a full meter
        // below turns it true.
        gc->isPlayerWon = false;
        gc->SwitchOpponentTriggers(false);
    }
    // There is no time limit here, and without a HUD the condition stays false.
    co_await WaitUntil{[] {
        UIManager* hud = Hud();
        return hud && hud->isTapProgressFull();
    }};

    GameController* gc = rider::Game();
    if (gc) gc->SwitchOpponentTriggers(true);
    rider_.startEndTaping = false;
    if (UIManager* hud = Hud()) {
        hud->VibrateSuccessHaptics();
        hud->HideStreakText();
    }
    // OnBattleGround reads this one to choose the ending, and FinalEnemy reads isPlayerWon to hold
    // back its attack, so both must be set before contact.
    shouldKillOpponent_ = true;
    if (gc) gc->isPlayerWon = true;
}

// Counted in game time from contact: the kill sound comes at 2.25 s, the wedding scene at 4.25 s
// and the won panel at 15.5 s.
Routine PlayerDuel::KillOpponent() {
    if (!rider_.isPlayer) co_return;
    if (SpearLength* lance = rider_.spearLengthController.get())
        if (GameObject* spear = lance->Spear.get())
            if (auto* capsule = spear->GetComponent<CapsuleCollider>()) capsule->SetEnabled(true);
    UIManager* hud = Hud();
    if (hud) hud->HideStreakText();
    // ReleaseRagdoll below works on these two references, so they must point at the final opponent
    // by then; with no rival found they keep their earlier values.
    if (CharacterControl* rival = FinalOpponent()) {
        rider_.opponent = rival->originalCharacter;
        rider_.opponentRD = rival->ragDoll;
    }
    if (Animator* anim = rider_.animator.get()) anim->SetTrigger("Attack");
    ReleaseRagdoll(rider_.opponent.get(), rider_.opponentRD.get());
    if (hud) hud->HideProgress();
    StopSound(rider_.HorseAudioSource);
    StartSlowMotion(rider_.slowMoManager);
    co_await Wait(0.25);

    co_await Wait(2.0);
    if (SoundManager::Instance) SoundManager::Instance->PlayWinKillEnemy();
    rider::SetPriority(rider_.vcamPlayer, 104);
    co_await Wait(2.0);

    rider::SetPriority(rider_.vcamWedding, 105);
    if (CutscenePlayer* cut = rider_.WeddingCutScene.get()) {
        cut->speed = kWeddingSpeed;
        cut->Play();
    }
    rider_.playerSpeed = 0;
    co_await Wait(11.25);

    // levelScore holds one per money item picked up; it is added before the money display is
    // refreshed.
    if (ScoreManager::Instance) ScoreManager::Instance->AddStageMoney(rider_.levelScore);
    // Looked up again because the pointer from before the waits may be stale by now.
    if ((hud = Hud())) {
        hud->UpdateMoneyUI();
        hud->ShowGameWonPanel();
    }
    if (Animator* anim = rider_.animator.get()) anim->SetEnabled(false);
    if (Animator* anim = rider_.HorseAnimator()) anim->speed = 0;
    rider_.playerSpeed = 0;
}

Routine PlayerDuel::LostTapping() {
    if (!rider_.isPlayer) co_return;
    // A lost duel ends its tap phase: taps change nothing until the next duel starts.
    rider_.startEndTaping = false;
    StopSound(rider_.HorseAudioSource);
    UIManager* hud = Hud();
    if (hud) hud->HideStreakText();
    if (SoundManager::Instance) SoundManager::Instance->PlaySpearhitbodyRandom();

    if (rider_.shouldGoAnotherBattle) {
        // The shield saves the player: ride on towards "SecondBattle".
        if (GameController* gc = rider::Game()) {
            gc->playDeathVFX();
            rider::SetPriority(gc->camGameplay, 104);
        }
        rider_.isShieldActive = false;
        rider_.DropShield();
        // Used up here: unless KeepForDuel sets it again, the next lost duel ends the run.
        rider_.shouldGoAnotherBattle = false;
        if (hud) hud->HideProgress();
        co_return;
    }

    ReleaseRagdoll(rider_.originalCharacter.get(), rider_.ragDoll.get());
    // isGameOver is set at once, while the panel follows 4.25 s of game time later, after the fall
    // and the gray look.
    rider_.GameOver();
    StartSlowMotion(rider_.slowMoManager);
    co_await Wait(0.25);

    rider_.TurnGray();
    co_await Wait(2.0);
    rider::SetPriority(rider_.vcamPlayer, 104);
    co_await Wait(2.0);
    if ((hud = Hud())) hud->ShowGameOverPanel();
}

void PlayerDuel::ReleaseRagdoll(GameObject* model, GameObject* doll) {
    if (model) model->SetActive(false);
    if (!doll) return;
    // The animator goes off before the doll is shown, so that no animation holds the bones in a
    // pose while physics moves them.
    if (auto* anim = doll->GetComponent<Animator>()) anim->SetEnabled(false);
    doll->transform()->SetParent(nullptr, true);
    doll->SetActive(true);
}

} // namespace ty
