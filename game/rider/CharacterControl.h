// The rider on the road: the player's knight (`isPlayer`) and every opponent.
// Waits for the run to start, rides along +z, collects pick-ups, takes hits, and for the
// player fights the joust at the end of the road.
//
//   rider->GameStarted();          // subscribed to GameController::onGameStarted
//   rider->ShouldKillOpponent();   // the player filled the tap meter in this duel
//   rider->AnimateCoins();         // the level's coins fly to the money counter
//
// This is the face the scene and the game call: start-up, motion, the trigger handler's
// dispatch and the small actions stay here; the work of each path is done by a plain helper
// it owns (PlayerPath, OpponentPath, PlayerDuel, RiderShield, CoinPool), which reads and
// writes the fields below.
#pragma once

#include "game/rider/CoinPool.h"
#include "game/rider/OpponentPath.h"
#include "game/rider/PlayerDuel.h"
#include "game/rider/PlayerPath.h"
#include "game/rider/RiderShield.h"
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
    bool ShouldKillOpponent() const { return duel_.shouldKillOpponent(); }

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
    void AnimateCoins() { coins_.AnimateCoins(); }

  private:
    friend class PlayerPath;
    friend class OpponentPath;
    friend class PlayerDuel;
    friend class RiderShield;
    friend class CoinPool;

    void GameOver() {
        if (isPlayer) player_.GameOver();
    }
    Routine EnableDeath() { return shield_.EnableDeath(); }
    void TurnGray() { player_.TurnGray(); }
    void AnimateCoins(int amount) { coins_.AnimateCoins(amount); }
    void PrepareCoins() { coins_.PrepareCoins(); }
    void AttachShield() { shield_.AttachShield(); }
    void DropShield() { shield_.DropShield(); }
    Routine DeactivateShield() { return shield_.DeactivateShield(); }
    Routine ReviveOpponent() { return opponent_.ReviveOpponent(); }
    Routine StartJoustingBattle() { return duel_.StartJoustingBattle(); }
    Routine KillOpponent() { return duel_.KillOpponent(); }
    Routine LostTapping() { return duel_.LostTapping(); }

    // The trigger handler's branches, one per tag.
    void OnFinishLine();
    void OnEnd();
    void OnHit();
    void OnGoodCollectable(GameObject& item);
    void Subscribe();
    void MoveAlongRoad();
    void LengthenLance(int segments);
    Animator* HorseAnimator() const;

    PlayerPath player_{*this};
    OpponentPath opponent_{*this};
    PlayerDuel duel_{*this};
    RiderShield shield_{*this};
    CoinPool coins_{*this};
};

} // namespace ty
