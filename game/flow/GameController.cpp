#include "game/flow/GameController.h"

namespace ty {

void GameController::Awake() {  }
void GameController::Start() {  }
void GameController::Update() {  }
void GameController::StartGame() {  }
Routine GameController::AnimateIntroCamera() { return {}; }
Routine GameController::GameOver(float initialDelay) { (void)initialDelay; return {}; }
void GameController::NextLevel() {  }
int GameController::GetTrackLength() { return 0; }
void GameController::playDeathVFX() {  }
void GameController::SwitchOpponentTriggers(bool isPlayerWinning) { (void)isPlayerWinning;  }

} // namespace ty
