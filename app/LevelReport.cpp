#include "app/LevelReport.h"

#include "game/flow/GameController.h"
#include "game/flow/ScoreManager.h"
#include "game/rider/CharacterControl.h"
#include "game/ui/UIManager.h"
#include "platform/World.h"

#include <cmath>
#include <cstdio>

namespace ty {

void UpdateSnapshot(World& world, LevelSnapshot& s) {
    GameController* gc = GameController::Instance.get();
    ScoreManager* wallet = ScoreManager::Instance.get();
    if (!gc || !wallet) return;
    s.valid = true;
    s.level = gc->GetCurrentLevel();
    s.total = wallet->GetTotalMoney();
    s.stageMoney = wallet->GetStageMoney();
    if (GameObject* player = world.Find("Player"))
        if (auto* rider = player->GetComponent<CharacterControl>()) s.coins = rider->levelScore;
    if (UIManager* ui = gc->uIManager.get()) {
        if (ui->gameOverWonPanel && ui->gameOverWonPanel->activeInHierarchy() && !s.wonPanelSeen) {
            s.wonPanelSeen = true;
            s.totalAtWin = s.total;
        }
        if (ui->gameOverLostPanel && ui->gameOverLostPanel->activeInHierarchy())
            s.lostPanelSeen = true;
    }
}

std::string FormatLevelLine(const LevelSnapshot& s) {
    char buf[160];
    auto whole = [](double v) { return static_cast<long long>(std::llround(v)); };
    if (s.wonPanelSeen) {
        double claimed = s.total - s.totalAtWin;
        long long factor = s.stageMoney > 0 ? whole(claimed / s.stageMoney) : 1;
        std::snprintf(buf, sizeof buf, "level %d: won, %lld coins, wheel x%lld, total %lld",
                      s.level, whole(s.coins), factor, whole(s.total));
    } else {
        const char* outcome = s.lostPanelSeen ? "lost" : "left";
        std::snprintf(buf, sizeof buf, "level %d: %s, %lld coins, total %lld", s.level, outcome,
                      whole(s.coins), whole(s.total));
    }
    return buf;
}

} // namespace ty
