#include "game/flow/ScoreManager.h"

namespace ty {

void ScoreManager::Awake() {  }
void ScoreManager::AddStageMoney(double money) { (void)money;  }
void ScoreManager::AddStageMoneyToTotal() {  }
void ScoreManager::AddMoneyToTotal(double money) { (void)money;  }
void ScoreManager::AddMultipliedStageMoneyTotal(double multipliedMoney) { (void)multipliedMoney;  }
void ScoreManager::DeduceFromTotal(double money) { (void)money;  }
void ScoreManager::ResetStarsAndStageMoney() {  }
int ScoreManager::RemoveFromStars() { return 0; }
void ScoreManager::Save() {  }

} // namespace ty
