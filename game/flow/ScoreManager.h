// The wallet: total money (persisted under "score" as text), stage money and stars.
// The first wallet survives scene loads; a later copy removes itself.
//
//   ScoreManager::Instance->AddMoneyToTotal(1);
#pragma once

#include "platform/Component.h"

namespace ty {

class ScoreManager : public Component {
  public:
    static inline Ref<ScoreManager> Instance;

    bool isSceneReseting = false;
    bool isOfflineEarningShown = false;
    int stars = 3;
    double totalMoney = 0;
    double currentStageMoney = 0;
    int goodActions = 0;
    int badActions = 0;

    void Awake() override;

    void AddStageMoney(double money);
    void AddStageMoneyToTotal();
    void AddMoneyToTotal(double money);
    void AddMultipliedStageMoneyTotal(double multipliedMoney);
    void DeduceFromTotal(double money);
    double GetTotalMoney() const { return totalMoney; }
    double GetStageMoney() const { return currentStageMoney; }
    void ResetStarsAndStageMoney();
    int RemoveFromStars();
    int GetCalculatedStars() const { return stars; }

  private:
    void Save();
};

} // namespace ty
