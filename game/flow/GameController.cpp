/*
 * Takes a level from its first frame to the game-over panel. Awake settles the live instance and
 * loads the saved level, Start draws the obstacle count, and StartGame lays the course from that
 * count before handing over to the camera routine, which raises isGameStarted. From then on the
 * flags drive the flow: Update sees isGameOver and starts the GameOver routine, with
 * CoroutineStarted keeping it from starting another.
 */
#include "game/flow/GameController.h"

#include "game/ChildOrder.h"
#include "game/flow/ScoreManager.h"
#include "game/ui/UIManager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SaveStore.h"
#include "platform/World.h"
#include "platform/anim/Animator.h"

#include "platform/camera/VirtualCamera.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/FeedbackPlayer.h"
#include "platform/services/Publisher.h"
#include <limits>

#include <string>

namespace ty {

namespace {
// Road blocks advance by this, obstacles by `distanceBetweenObstcales`, which also defaults to 35.
// Changing only one makes obstacles drift along their blocks.
constexpr float kRoadBlockLength = 35.0f;
const Vector3 kEndWallOffset{0.0f, -1.05f, 188.0f};
} // namespace

void GameController::Awake() {
    GameController* live = Instance.get();
    // A controller already marked for destruction counts as gone, so a new one can take over while
    // the old one lives out its last frame.
    if (live && live != this && !live->gameObject()->destroyRequested())
        Destroy(gameObject());
    else
        Instance = this;
    if (Prefs::HasKey("Last_Level")) {
        if (Prefs::HasInt("Last_Level"))
            currentLevel = Prefs::GetInt("Last_Level");
        else // a hand-edited text or the like: play from level 1 and keep the old value
            Prefs::SetAside("Last_Level", "is not a whole number");
    }
}

void GameController::Start() {
    // A copy that removed itself in Awake still lives to the end of the frame: it must not
    // draw, label or reset anything of the live controller's scene.
    if (Instance.get() != this) return;
    // A draw of 1 gives 6 obstacles, a draw of 3 gives 14.
    obstcalesCount = 4 * Random::Int(1, 4) + 2;
    uIManager->UpadteCurrentLevelText(currentLevel);
    ScoreManager::Instance->ResetStarsAndStageMoney();
}

void GameController::Update() {
    if (Instance.get() != this) return;
    if (isGameOver && !CoroutineStarted) {
        // Set before the routine starts so the next frame cannot start a second one. GameOver sets
        // it too, which covers a caller that starts the routine directly.
        CoroutineStarted = true;
        StartRoutine(GameOver(0));
    }
}

void GameController::StartGame() {
    if (isGameStarted) return;
    Transform* marker = obstcalesStartPos->transform();
    const std::string count = std::to_string(obstcalesCount);
    // Runs once more than there are obstacles: with a count of 6, turns 0 to 5 place obstacles and
    // turn 6 places the end wall, over 7 road blocks.
    for (int k = 0; k <= obstcalesCount; ++k) {
        int r = Random::Int(0, 3);
        Debug::Log(std::to_string(r));

        GameObject* block = Instantiate(*roadPrefab, firstRoadBlock.get());
        // Offsets count from the template's own local position, so block 0 stays there and block 2
        // sits 70 further along z.
        block->transform()->SetLocalPosition(block->transform()->localPosition() +
                                             Vector3{0, 0, kRoadBlockLength * k});

        if (k == obstcalesCount) {
            Debug::Log("End Created : " + count + " : " + std::to_string(k));
            Transform* road = Find("Road")->transform();
            Transform* last = road->GetChild(road->childCount() - 1);
            // Overwrites the position the marker reached by stepping, so the wall depends on the
            // last child of Road and not on the obstacle spacing.
            marker->SetPosition(last->position() + kEndWallOffset);
            Vector3 lowered = marker->localPosition();
            lowered.y -= 0.5f;
            marker->SetLocalPosition(lowered);
            GameObject* wall = Instantiate(*endwallPrefab, marker->position(), marker->rotation());
            obstcalesList.push_back(wall);
            wall->transform()->SetParent(road, true);
        } else {
            // A draw of 0 takes template 1 and any other draw takes template 0, so the list needs
            // at least two entries.
            const Prefab* tpl = obsctcales[r == 0 ? 1 : 0];
            GameObject* obstacle = Instantiate(*tpl, marker->position(), marker->rotation());
            obstcalesList.push_back(obstacle);
            Debug::Log("Obstcale Created : " + count + " : " + std::to_string(k));
            // The marker moves on after each placement, so the first obstacle stands where the
            // scene put the marker. From z = 10 with the default spacing they land at 10, 45, 80.
            Vector3 p = marker->position();
            p.z += static_cast<float>(distanceBetweenObstcales);
            marker->SetPosition(p);
        }
    }
    StartRoutine(AnimateIntroCamera());
}

Routine GameController::AnimateIntroCamera() {
    camIntro->priority = 0;
    camIntro->gameObject()->SetActive(false);
    camGameplay->priority = 10;
    camGameplay->gameObject()->SetActive(true);
    co_await Wait(1.5);
    // Both flags are set before the event, so its listeners already see a running game.
    isGameStarted = true;
    isGameOver = false;
    onGameStarted.Invoke();
}

// With a delay of 0 the effect, the vibration and the ragdoll's push come at once, the doll's
// Animator stops at 0.4 s and the panel appears at 2.4 s.
Routine GameController::GameOver(float initialDelay) {
    playDeathVFX();
    uIManager->VibrateFailureHaptics();
    CoroutineStarted = true;
    co_await Wait(initialDelay);

    isGameOver = true;
    onGameOverLost.Invoke();
    if (auto* p = player.get()) p->SetActive(false);
    if (GameObject* doll = ragdoll.get()) {
        // Made a root object before it is shown, so its former parent no longer affects it.
        doll->transform()->SetParent(nullptr, true);
        doll->SetActive(true);
        if (auto* body = doll->GetComponent<Rigidbody>())
            body->AddForce({0, 0, 25}, ForceMode::Impulse);
    }
    co_await Wait(0.4);

    // Read through the handles again after each wait: no pointer is kept across one.
    if (GameObject* doll = ragdoll.get())
        if (auto* anim = doll->GetComponent<Animator>()) anim->SetEnabled(false);
    co_await Wait(2.0);

    if (UIManager* ui = uIManager.get()) ui->ShowGameOverPanel();
}

void GameController::NextLevel() {
    // Adding 1 to the largest int would be undefined behaviour. At that limit the same level is
    // shown, saved and reported again.
    if (currentLevel == std::numeric_limits<int>::max())
        Debug::Log("Last_Level stays at 2147483647, the last level there is");
    else
        currentLevel += 1;
    uIManager->UpadteCurrentLevelText(currentLevel);
    Prefs::SetInt("Last_Level", currentLevel);
    World::Current().services().Get<Publisher>().LevelStarted(currentLevel);
}

// Levels 2 and 3 give 8. From level 4 on each call draws anew, so two calls for one level can
// differ; a caller that needs one length must keep the result.
int GameController::GetTrackLength() {
    if (currentLevel == 1) return 5;
    if (currentLevel < 4) return 8;
    if (currentLevel <= 10) return Random::Int(8, 11);
    if (currentLevel <= 34) return Random::Int(10, 15);
    if (currentLevel <= 49) return Random::Int(12, 19);
    return Random::Int(15, 29);
}

void GameController::playDeathVFX() {
    if (auto* fx = DeathVFx.get()) {
        UIManager* ui = uIManager.get();
        // Without a UIManager to ask, vibration counts as on.
        fx->PlayFeedbacks(!ui || ui->IsVibrationOn());
    }
}

// Looks the opponent up by name on each call and does nothing when there is none. A winning player
// turns child 2 on and child 1 off; a losing one the reverse.
void GameController::SwitchOpponentTriggers(bool isPlayerWinning) {
    GameObject* finalOpponent = Find("Finaloppoonent");
    if (!finalOpponent) return;
    Transform* t = finalOpponent->transform();
    Transform* winTrigger = t->GetChild(childorder::rider::kWinTrigger);
    Transform* loseTrigger = t->GetChild(childorder::rider::kLoseTrigger);
    if (winTrigger) winTrigger->gameObject()->SetActive(isPlayerWinning);
    if (loseTrigger) loseTrigger->gameObject()->SetActive(!isPlayerWinning);
}

} // namespace ty
