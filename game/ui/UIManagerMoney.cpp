// UIManager: the total and stage money labels in the short scale.
#include "game/ui/UIManager.h"
#include "game/ui/UiSteps.h"

#include "game/flow/ScoreManager.h"
#include "game/ui/ShortScale.h"
#include "platform/Log.h"
#include "platform/ui/Text.h"

#include <string>

namespace ty {

namespace {

// Below a million the labels show the amount in full (ending in the formatter's space).
std::string ShortMoney(double value, int precision) {
    double startShortScale = 1000000;
    bool useSymbol = true;
    return ShortScale::ParseDouble(value, precision, startShortScale, useSymbol);
}

void SetLabel(const Ref<Text>& label, std::string text) {
    if (Text* t = label.get()) t->SetText(std::move(text));
}

} // namespace

void UIManager::UpdateMoneyUI() {
    ScoreManager* wallet = ScoreManager::Instance.get();
    if (!wallet) return;
    const std::string total = ShortMoney(wallet->GetTotalMoney() + wallet->GetStageMoney(), 3);
    Debug::Log(total);
    SetLabel(money, total);
    SetLabel(stageMoney, ShortMoney(wallet->GetStageMoney(), 3));
}

void UIManager::UpdateTempMoneyUI(double val) {
    const std::string text = ShortMoney(val, 0);
    Debug::Log(text);
    SetLabel(money, text);
}

void UIManager::ShowMoneyHolder() { ui::SetShown(moneyHolder, true); }
void UIManager::HideMoneyHolder() { ui::SetShown(moneyHolder, false); }

} // namespace ty
