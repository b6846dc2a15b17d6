// MoneyLabels: the total and stage ui_.money labels in the short scale.
#include "game/ui/MoneyLabels.h"

#include "game/SceneSteps.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiSteps.h"

#include "game/flow/MoneyText.h"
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

// The plain form; the rider's own start-up may refresh it in the short scale afterwards.
void MoneyLabels::ShowPlainTotal() {
    if (Text* label = ui_.money.get())
        if (ScoreManager* wallet = ScoreManager::Instance.get())
            label->SetText(FormatMoney(wallet->GetTotalMoney()));
}

void MoneyLabels::UpdateMoneyUI() {
    ScoreManager* wallet = ScoreManager::Instance.get();
    if (!wallet) return;
    const std::string total = ShortMoney(wallet->GetTotalMoney() + wallet->GetStageMoney(), 3);
    Debug::Log(total);
    SetLabel(ui_.money, total);
    SetLabel(ui_.stageMoney, ShortMoney(wallet->GetStageMoney(), 3));
}

void MoneyLabels::UpdateTempMoneyUI(double val) {
    const std::string text = ShortMoney(val, 0);
    Debug::Log(text);
    SetLabel(ui_.money, text);
}

void MoneyLabels::ShowMoneyHolder() { SetShown(ui_.moneyHolder, true); }
void MoneyLabels::HideMoneyHolder() { SetShown(ui_.moneyHolder, false); }

} // namespace ty
