// The rider on the road: the player's knight (`isPlayer`) and every opponent.
// Waits for the run to start, rides along +z, collects pick-ups, takes hits, and for the
// player fights the joust at the end of the road.
//
//   rider->GameStarted();          // subscribed to GameController::onGameStarted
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

    void GameStarted();
    void Shoot(Vector3 pos);
    void Duck();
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

    bool shouldKillOpponent_ = false;
};

} // namespace ty
