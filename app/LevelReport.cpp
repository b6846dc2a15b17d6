/*
 * Folds a running level into a LevelSnapshot over repeated updates, then turns that snapshot into
 * a line of text. Money and coins are overwritten on each successful update, while the two panel
 * flags only go from false to true, so a panel that has closed again still decides the outcome.
 */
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
        // Testing wonPanelSeen makes totalAtWin a one-time capture; taking it again later would
        // absorb the payout being measured.
        if (ui->gameOverWonPanel && ui->gameOverWonPanel->activeInHierarchy() && !s.wonPanelSeen) {
            s.wonPanelSeen = true;
            s.totalAtWin = s.total;
        }
        if (ui->gameOverLostPanel && ui->gameOverLostPanel->activeInHierarchy())
            s.lostPanelSeen = true;
    }
}

namespace {

// A whole amount in plain digits at any size (a long long overflows from 2^63 on).
std::string Whole(double v) {
    if (!std::isfinite(v)) return v != v ? "NaN" : v < 0 ? "-Infinity" : "Infinity";
    char buf[400];
    // Rounding first sends halves away from zero, so 2.5 prints as 3, where "%.0f" alone gives 2.
    std::snprintf(buf, sizeof buf, "%.0f", std::round(v));
    return std::string(buf) == "-0" ? "0" : buf;
}

} // namespace

std::string FormatLevelLine(const LevelSnapshot& s) {
    const std::string level = "level " + std::to_string(s.level) + ": ";
    if (s.wonPanelSeen) {
        double claimed = s.total - s.totalAtWin;
        // With stageMoney 14 and a wallet going from 83 to 125, claimed is 42 and the factor 3.
        // The guard avoids dividing by zero.
        std::string factor = s.stageMoney > 0 ? Whole(claimed / s.stageMoney) : "1";
        return level + "won, " + Whole(s.coins) + " coins, wheel x" + factor + ", total " +
               Whole(s.total);
    }
    const char* outcome = s.lostPanelSeen ? "lost" : "left";
    return level + outcome + ", " + Whole(s.coins) + " coins, total " + Whole(s.total);
}

} // namespace ty
