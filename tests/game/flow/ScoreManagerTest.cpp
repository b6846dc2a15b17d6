/*
 * Checks what the wallet keeps and what it saves: a total written to the store as text by the
 * calls that change it, a stage amount held only in memory, and stars worked out from the count of
 * bad actions. The wallet reads the store once, as it is created, so tests set the stored text
 * first and create the wallet after it. A later wallet removes itself, which lets the first carry
 * its values through scene reloads.
 */
#include "game/flow/ScoreManager.h"
#include "tests/support/GameFixtures.h"
#include "tests/support/WorldFixture.h"

#include <gmock/gmock.h>

#include <optional>

namespace ty::test {
namespace {

using ::testing::ElementsAre;

class ScoreManagerTest : public WorldTest {
  protected:
    // A missing key gives nullopt, which keeps a score that was never saved apart from one saved
    // as empty text.
    std::optional<std::string> Stored() {
        if (!store().HasKey("score")) return std::nullopt;
        return store().GetString("score");
    }
    // The text must be stored before the wallet is added; set afterwards, it would not be read.
    ScoreManager* Wallet(std::string storedText) {
        store().SetString("score", storedText);
        return AddWallet(world);
    }
};

TEST_F(ScoreManagerTest, AFreshStoreStartsAtZeroAndTheFirstPickUpStoresOne) {
    ScoreManager* wallet = AddWallet(world);
    EXPECT_EQ(wallet->GetTotalMoney(), 0);
    EXPECT_EQ(Stored(), std::nullopt) << "loading saves nothing";
    wallet->AddMoneyToTotal(1);
    EXPECT_EQ(wallet->GetTotalMoney(), 1);
    EXPECT_EQ(Stored(), "1");
}

TEST_F(ScoreManagerTest, ClaimingTheStageTwiceAddsItTwiceAndKeepsTheStage) {
    ScoreManager* wallet = Wallet("1250");
    wallet->AddStageMoney(40);
    wallet->AddStageMoneyToTotal();
    EXPECT_EQ(wallet->GetTotalMoney(), 1290);
    EXPECT_EQ(Stored(), "1290");
    // The stage still holds its 40, so the second claim goes from 1290 to 1330.
    wallet->AddStageMoneyToTotal();
    EXPECT_EQ(wallet->GetTotalMoney(), 1330);
    EXPECT_EQ(Stored(), "1330");
    EXPECT_EQ(wallet->GetStageMoney(), 40);
}

TEST_F(ScoreManagerTest, TheMultipliedClaimAddsItsAmountAndLeavesTheStage) {
    ScoreManager* wallet = Wallet("1250");
    wallet->AddStageMoney(40);
    // The argument is the full amount, already multiplied: 1250 + 120 = 1370, with the stage's own
    // 40 not added on top.
    wallet->AddMultipliedStageMoneyTotal(120);
    EXPECT_EQ(wallet->GetTotalMoney(), 1370);
    EXPECT_EQ(Stored(), "1370");
    EXPECT_EQ(wallet->GetStageMoney(), 40);
}

TEST_F(ScoreManagerTest, StageMoneyIsNeverStored) {
    ScoreManager* wallet = Wallet("7");
    wallet->AddStageMoney(3);
    EXPECT_EQ(Stored(), "7");
    EXPECT_EQ(wallet->GetTotalMoney(), 7);
}

TEST_F(ScoreManagerTest, DeductionMayGoNegativeAndLogsTheNewTotalWithoutASpace) {
    ScoreManager* wallet = Wallet("3");
    // 3 - 5 gives -2, with no floor at zero. The dash in the logged line is the minus sign of the
    // total.
    wallet->DeduceFromTotal(5);
    EXPECT_EQ(wallet->GetTotalMoney(), -2);
    EXPECT_EQ(Stored(), "-2");
    EXPECT_THAT(log().lines, ElementsAre("After Deduction-2"));
}

struct LoadCase {
    std::string stored;
    double total;
};

class ScoreManagerLoads : public ScoreManagerTest,
                          public ::testing::WithParamInterface<LoadCase> {};

TEST_P(ScoreManagerLoads, ReadsTheStoredText) {
    EXPECT_EQ(Wallet(GetParam().stored)->GetTotalMoney(), GetParam().total);
}

INSTANTIATE_TEST_SUITE_P(Texts, ScoreManagerLoads,
                         ::testing::Values(LoadCase{"0", 0}, LoadCase{"1330", 1330},
                                           LoadCase{"-2", -2},
                                           LoadCase{"999999999999999", 999999999999999.0},
                                           LoadCase{"1E+15", 1e15}, LoadCase{" 42 ", 42}));

TEST_F(ScoreManagerTest, ALargeTotalIsStoredInExponentFormAndReadsBack) {
    ScoreManager* wallet = Wallet("999999999999999");
    // The sum is 1e15, which a double holds exactly and which is the first whole amount too long
    // for 15 plain digits.
    wallet->AddMoneyToTotal(1);
    EXPECT_EQ(Stored(), "1E+15");
    // A second wallet removes itself but still reads the store as it is created.
    EXPECT_EQ(Wallet(*Stored())->GetTotalMoney(), 1e15);
}

class ScoreManagerUnreadable : public ScoreManagerTest,
                               public ::testing::WithParamInterface<std::string> {};

TEST_P(ScoreManagerUnreadable, StartsAtZeroAndKeepsTheTextUntilTheNextSave) {
    ScoreManager* wallet = Wallet(GetParam());
    EXPECT_EQ(wallet->GetTotalMoney(), 0);
    // Gives start and update code a chance to save; neither they nor the stage money may replace
    // the text.
    StepFrames(2);
    wallet->AddStageMoney(5);
    EXPECT_EQ(Stored(), GetParam()) << "nothing overwrote the stored text";
    wallet->AddMoneyToTotal(2);
    EXPECT_EQ(Stored(), "2");
}

// ParseMoney does read the last three as values, yet the wallet must start at zero from them too,
// since adding to a NaN or infinite total would never bring it back to a finite one.
INSTANTIATE_TEST_SUITE_P(Texts, ScoreManagerUnreadable,
                         ::testing::Values("lots", "", "12abc", "1.2.3", "1e999", "NaN", "Infinity",
                                           "-Infinity"));

TEST_F(ScoreManagerTest, AScoreStoredAsAnIntegerReadsAsUnreadable) {
    // The key exists but holds an integer where the wallet reads text, so it starts at zero and
    // leaves the 55 in place.
    store().SetInt("score", 55);
    ScoreManager* wallet = AddWallet(world);
    EXPECT_EQ(wallet->GetTotalMoney(), 0);
    EXPECT_EQ(store().GetInt("score"), 55);
}

struct StarsCase {
    int badActions;
    int stars;
};

class ScoreManagerStars : public ScoreManagerTest,
                          public ::testing::WithParamInterface<StarsCase> {};

// Every four bad actions cost one star, within 0 to 3: 7 gives 3 - 1 = 2, 12 gives 0, and 40 stays
// at 0. A negative count does not raise the stars above 3.
TEST_P(ScoreManagerStars, FollowBadActionsInStepsOfFour) {
    ScoreManager* wallet = AddWallet(world);
    wallet->badActions = GetParam().badActions;
    EXPECT_EQ(wallet->RemoveFromStars(), GetParam().stars);
    EXPECT_EQ(wallet->GetCalculatedStars(), GetParam().stars);
}

// The pairs 3 and 4, 7 and 8, 11 and 12 stand on either side of each lost star.
INSTANTIATE_TEST_SUITE_P(Table, ScoreManagerStars,
                         ::testing::Values(StarsCase{-5, 3}, StarsCase{0, 3}, StarsCase{3, 3},
                                           StarsCase{4, 2}, StarsCase{7, 2}, StarsCase{8, 1},
                                           StarsCase{11, 1}, StarsCase{12, 0}, StarsCase{40, 0}));

TEST_F(ScoreManagerTest, ResetClearsTheStageTheCountersAndRestoresThreeStars) {
    ScoreManager* wallet = Wallet("10");
    wallet->AddStageMoney(9);
    wallet->goodActions = 4;
    // Twelve bad actions take the stars to 0, so the 3 seen after the reset must come from the
    // reset.
    wallet->badActions = 12;
    wallet->RemoveFromStars();
    wallet->ResetStarsAndStageMoney();
    EXPECT_EQ(wallet->GetStageMoney(), 0);
    EXPECT_EQ(wallet->goodActions, 0);
    EXPECT_EQ(wallet->badActions, 0);
    EXPECT_EQ(wallet->GetCalculatedStars(), 3);
    EXPECT_EQ(wallet->GetTotalMoney(), 10);
}

TEST_F(ScoreManagerTest, TheFirstWalletSurvivesReloadsAndALaterCopyRemovesItself) {
    world.RegisterScene(0, [](World& w) { AddWallet(w); });
    world.LoadSceneNow(0);
    ScoreManager* first = ScoreManager::Instance.get();
    ASSERT_NE(first, nullptr);
    first->AddMoneyToTotal(5);
    first->AddStageMoney(3);
    store().SetString("score", "999"); // the survivor never reads the store again

    for (int reload = 0; reload < 2; ++reload) {
        SceneManager::LoadScene(0);
        // The load happens after the first frame; the second lets the new scene's wallet start and
        // drop out.
        StepFrames(2);
        EXPECT_EQ(ScoreManager::Instance.get(), first);
        int wallets = 0;
        for (auto& g : world.objects())
            if (!g->destroyRequested() && g->GetComponent<ScoreManager>()) ++wallets;
        EXPECT_EQ(wallets, 1);
    }
    EXPECT_EQ(first->GetTotalMoney(), 5);
    EXPECT_EQ(first->GetStageMoney(), 3);
    // Saves 5 + 1 from memory over the 999 in the store, so the stored text had no part in the
    // total.
    first->AddMoneyToTotal(1);
    EXPECT_EQ(store().GetString("score"), "6");
}

} // namespace
} // namespace ty::test
