// The money counter counting up while the claimed coins land: a label of its own laid over
// the `money` label, which it fades out for the while. The `money` label's writes stay the
// game's; this one only shows, one step per coin that lands.
//
//   auto* count = label->gameObject()->AddComponent<MoneyCountUp>();
//   count->label = label;  count->money = moneyLabel;  count->coins = moneyIcon;
//   count->Begin(before, after);   // at a claim; the coins fly later
#pragma once

#include "platform/Component.h"

#include <string>

namespace ty {

class Text;

class MoneyCountUp : public Component {
  public:
    Ref<Text> label;       // this display's own label
    Ref<Text> money;       // the total-money label it stands over
    Ref<Transform> coins;  // where the flying coins are parented (the money icon)
    float giveUpAfter = 4; // scaled seconds with no coin flying: show the end amount

    void Begin(double from, double to);
    bool isCounting() const { return counting_; }
    void LateUpdate() override;

  private:
    int FlyingCoins() const;
    void Show(double value);

    bool counting_ = false;
    double from_ = 0, to_ = 0;
    int mostFlying_ = 0;
    float waited_ = 0;
    // What the label was last given: an amount that has not moved is not formatted again.
    double shownValue_ = -1;
    std::string shownText_;
};

} // namespace ty
