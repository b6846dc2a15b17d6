// The rider on the road: the player's knight (`isPlayer`) and every opponent.
// Waits for the run to start, rides along +z, collects pick-ups, takes hits, and for the
// player fights the joust at the end of the road.
//
//   rider->GameStarted();          // subscribed to GameController::onGameStarted
//   rider->ShouldKillOpponent();   // the player filled the tap meter in this duel
//   rider->AnimateCoins();         // the level's coins fly to the money counter
//
// Split by concern: CharacterControl.cpp (start-up, motion, tap phase, small actions),
// CharacterPickups.cpp (the trigger handler, shield, coin pool, replacements) and
// CharacterDuel.cpp (the end-of-road volumes and the joust's routines).
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Scene.h"

#include <deque>
#include <memory>

namespace ty {

class Animator;
class AudioSource;
struct AudioClip;
using AudioClipRef = std::shared_ptr<const AudioClip>;
struct Material;
using MaterialRef = std::shared_ptr<const Material>;
class SkinnedMeshRenderer;
class SpearLength;
class SlowMoManager;
class FeedbackPlayer;
class VirtualCamera;
class CutscenePlayer;
class Collider;

class CharacterControl : public Component {
  public:
    // Motion and role.
    float playerSpeed = 100;
    bool isPlayer = false;
    bool reverseDirection = false;
    bool isGameStarted = false;

    // Duel state.
    bool startEndTaping = false;
    bool ShouldKillOpponent() const { return shouldKillOpponent_; }

    // Vulnerability and shield.
    bool canDie = true;
    bool isShieldActive = false;
    bool canShoot = true;
    double levelScore = 0;

    // Set on the scene object.
    Ref<Animator> animator;
    Ref<GameObject> originalCharacter;
    Ref<GameObject> ragDoll;
    MaterialRef mat_Gray;
    AudioClipRef horseRunSFX;
    Ref<SpearLength> spearLengthController;
    Ref<SlowMoManager> slowMoManager;
    const Prefab* Canon = nullptr;

    // Pick-ups, shield and coin pool.
    const Prefab* moneyVFx = nullptr;
    const Prefab* PowerUpVFX = nullptr;
    Ref<FeedbackPlayer> HitVFXFeedback;
    Ref<Transform> PlayerShieldPos;
    const Prefab* PlayerShieldPref = nullptr;
    std::deque<Ref<GameObject>> coinsQueue;
    int maxCoins = 0;
    const Prefab* coinsPrefab = nullptr;
    Ref<Transform> targetCoinsPos;
    bool isRevivng = false;

    // The duel.
    Ref<VirtualCamera> vcamEnd, vcamFront, vcamPlayer, vcamTop, vcamWedding;
    Ref<CutscenePlayer> WeddingCutScene;
    Ref<GameObject> playerBattleTrigger;
    Ref<Transform> secondEnemypos;
    Ref<GameObject> opponent;
    Ref<GameObject> opponentRD;
    bool shouldGoAnotherBattle = false;
    bool battleEnding = false;

    // Found at run time.
    Ref<GameObject> player;
    Ref<Transform> horse;
    Ref<AudioSource> HorseAudioSource;
    Ref<SkinnedMeshRenderer> m_Renderer;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    // Starts the rider: "isRunning", the run sound (player), the lance's first segments.
    void GameStarted();
    // Fires a copy of `Canon` from `pos` with an impulse along its forward axis.
    void Shoot(Vector3 pos);
    // Lowers the rider (local y to -2, then -1.4) while the run is on.
    void Duck();
    // Flies as many idle coins to `targetCoinsPos` as the stage money.
    void AnimateCoins();

  private:
    void GameOver();
    Routine EnableDeath();
    void TurnGray();
    void AnimateCoins(int amount);
    void PrepareCoins();
    void AttachShield();
    void DropShield();
    Routine DeactivateShield();
    Routine ReviveOpponent();
    Routine StartJoustingBattle();
    Routine KillOpponent();
    Routine LostTapping();

    // The trigger handler's branches, one per tag.
    void OnFinishLine();
    void OnEnd();
    void OnBattleGround();
    void OnSecondBattle();
    void OnHit();
    void OnMoney(GameObject& item);
    void OnGoodCollectable(GameObject& item);
    void OnShield(GameObject& pickup);
    void FallOpponent();
    // Hides `model` and lets `doll` fall in its place, detached from the rider.
    static void ReleaseRagdoll(GameObject* model, GameObject* doll);
    void Subscribe();
    void MoveAlongRoad();
    void TapPhase();
    void LengthenLance(int segments);
    Animator* HorseAnimator() const;

    bool shouldKillOpponent_ = false;
};

} // namespace ty
