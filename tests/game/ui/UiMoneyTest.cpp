/*
 * Checks how amounts of money become label text and that the same text is logged last.
 */
#include "tests/game/ui/UiSceneTest.h"

#include <gmock/gmock.h>

namespace ty::test {
namespace {

class MoneyTest : public UiSceneTest {
  protected:
    MoneyTest() { Load(); }
};

TEST_F(MoneyTest, TemporaryTotalIsCutToWholeAmounts) {
    struct Case {
        double value;
        const char* text;
    };
    // Precision 0 cuts the decimals after scaling too: 2.5 M shows as "2 M".
    for (Case c : {Case{1234, "1,234 "}, Case{1234.9, "1,234 "}, Case{2500000, "2 M"}}) {
        ui()->UpdateTempMoneyUI(c.value);
        EXPECT_EQ(ui()->money->text, c.text);
        EXPECT_EQ(log().lines.back(), c.text);
    }
}

TEST_F(MoneyTest, MoneyLabelShowsTotalPlusStageAndTheStageLabelTheStage) {
    struct Case {
        double total, stage;
        const char* money;
        const char* stageText;
    };
    // The first two sums are 1,000,000 and 2,500,000.75, which shorten to "1 M" and "2.5 M".
    // Amounts without a unit keep a trailing space. The stage label keeps its decimals, unlike the
    // temporary total.
    for (Case c : {Case{999000, 1000, "1 M", "1,000 "},
                   Case{2499000.5, 1000.25, "2.5 M", "1,000.25 "}, Case{0, 0, "0 ", "0 "}}) {
        wallet()->totalMoney = c.total;
        wallet()->currentStageMoney = c.stage;
        ui()->UpdateMoneyUI();
        EXPECT_EQ(ui()->money->text, c.money);
        EXPECT_EQ(ui()->stageMoney->text, c.stageText);
        EXPECT_EQ(log().lines.back(), c.money);
    }
}

} // namespace
} // namespace ty::test
