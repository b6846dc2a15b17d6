// The run controller: the level number, the run flags, the obstacle course and the
// game-over sequence. One live instance per scene, reached through `Instance`.
//
//   GameController::Instance->StartGame();
//   if (GameController::Instance->isGameWon) ...
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Scene.h"

#include <vector>

namespace ty {

class UIManager;
class LevelGenerator;
class SlowMoManager;
class FeedbackPlayer;
class VirtualCamera;

class GameController : public Component {
  public:
    // Set in Awake. Start and Update compare themselves with it, which keeps a duplicate idle
    // until it is destroyed.
    static inline Ref<GameController> Instance;

    Ref<UIManager> uIManager;
    Ref<LevelGenerator> levelGenerator;
    Ref<SlowMoManager> slowMoManager;
    Ref<FeedbackPlayer> DeathVFx;
    // A plain pointer, here and for the other templates: the controller does not own them, so they
    // must outlive it.
    const Prefab* roadPrefab = nullptr;
    Ref<Transform> firstRoadBlock;
    // Serves as a cursor: StartGame moves it along the course as it places things.
    Ref<GameObject> obstcalesStartPos;
    std::vector<const Prefab*> obsctcales;
    Ref<GameObject> player;
    Ref<GameObject> ragdoll;
    // Stays 1 unless Awake finds a saved whole number.
    int currentLevel = 1;
    Ref<GameObject> battleWinTrigger;
    Ref<GameObject> battleLoseTrigger;
    const Prefab* opponentPrefab = nullptr;
    Ref<VirtualCamera> camIntro;
    Ref<VirtualCamera> camGameplay;
    Event onGameStarted;
    Event onGameOverLost;
    // Turns true only when the 1.5 s camera intro ends, not when StartGame is called.
    bool isGameStarted = false;
    // Setting this is enough to lose the run: the next Update starts GameOver.
    bool isGameOver = false;
    bool isGameWon = false;
    bool isGamePaused = false;
    bool isPlayerWon = false;
    bool CoroutineStarted = false;
    int obstcalesCount = 0;
    // In course order, with the end wall last.
    std::vector<Ref<GameObject>> obstcalesList;
    const Prefab* endwallPrefab = nullptr;
    // Step along z between obstacles; keep it equal to the road block length.
    int distanceBetweenObstcales = 35;

    void Awake() override;
    void Start() override;
    void Update() override;

    void StartGame();
    Routine AnimateIntroCamera();
    Routine GameOver(float initialDelay);
    void NextLevel();
    int GetTrackLength();
    int GetCurrentLevel() const { return currentLevel; }
    const Prefab* GetOpponentPrefab() const { return opponentPrefab; }
    void playDeathVFX();
    void SwitchOpponentTriggers(bool isPlayerWinning);
};

} // namespace ty
