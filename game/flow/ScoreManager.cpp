#include "game/flow/ScoreManager.h"

#include "game/flow/MoneyText.h"
#include "platform/Log.h"
#include "platform/SaveStore.h"
#include "platform/Scene.h"

#include <algorithm>
#include <cmath>

namespace ty {

namespace {
constexpr const char* kScoreKey = "score";
} // namespace

void ScoreManager::Awake() {
    ScoreManager* live = Instance.get();
    if (live && live != this) {
        Destroy(gameObject());
    } else {
        Instance = this;
        DontDestroyOnLoad(gameObject());
    }
    totalMoney = 0;
    // An unreadable stored text leaves the total at 0 and is kept aside before the next save
    // replaces it. "NaN" and the infinities read as numbers but would swallow every later
    // amount.
    if (Prefs::HasKey(kScoreKey)) {
        auto parsed = ParseMoney(Prefs::GetString(kScoreKey));
        if (parsed && std::isfinite(*parsed))
            totalMoney = *parsed;
        else
            Prefs::SetAside(kScoreKey, "is not an amount of money");
    }
}

void ScoreManager::Save() { Prefs::SetString(kScoreKey, FormatMoney(totalMoney)); }

void ScoreManager::AddStageMoney(double money) { currentStageMoney += money; }

void ScoreManager::AddStageMoneyToTotal() {
    totalMoney += currentStageMoney;
    Save();
}

void ScoreManager::AddMoneyToTotal(double money) {
    totalMoney += money;
    Save();
}

void ScoreManager::AddMultipliedStageMoneyTotal(double multipliedMoney) {
    totalMoney += multipliedMoney;
    Save();
}

void ScoreManager::DeduceFromTotal(double money) {
    totalMoney -= money;
    Debug::Log("After Deduction" + FormatMoney(totalMoney));
    Save();
}

void ScoreManager::ResetStarsAndStageMoney() {
    currentStageMoney = 0;
    goodActions = 0;
    badActions = 0;
    stars = 3;
}

int ScoreManager::RemoveFromStars() {
    int q = std::clamp(badActions / 4, 0, 3);
    stars = 3 - q;
    return stars;
}

} // namespace ty
