// The money labels behind UIManager's face: the total and the stage money, in the short
// scale once past a million.
//
//   MoneyLabels labels{uiManager};
//   labels.UpdateTempMoneyUI(1234); // "1234 " on the total label
#pragma once

namespace ty {

class UIManager;

class MoneyLabels {
  public:
    explicit MoneyLabels(UIManager& owner) : ui_(owner) {}

    // The wallet's total in the plain form, as the scene shows it before any rider runs.
    void ShowPlainTotal();
    void UpdateMoneyUI();
    void UpdateTempMoneyUI(double val);
    void ShowMoneyHolder();
    void HideMoneyHolder();

  private:
    UIManager& ui_;
};

} // namespace ty
