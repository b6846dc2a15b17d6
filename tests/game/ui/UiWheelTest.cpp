#include "tests/game/ui/UiSceneTest.h"

#include "game/ui/LuckWheelBands.h"

#include <gmock/gmock.h>

#include <cmath>

namespace ty::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

TEST(LuckWheelBandsTest, BandEdgesAsTheComparisonsAreWritten) {
    const float above6_5 = std::nextafter(6.5f, 100.0f);
    struct Case {
        float angle;
        int k;
    };
    for (Case c : {Case{0, 5}, Case{6.5f, 5}, Case{above6_5, 3}, Case{17.5f, 3},
                   Case{std::nextafter(17.5f, 100.0f), 2}, Case{std::nextafter(28.0f, 0.0f), 2},
                   Case{28, 0}, Case{180, 0}, Case{332, 0}, Case{std::nextafter(332.0f, 400.0f), 2},
                   // 343.3f is 343.29998...: below the double bound, so still 2.
                   Case{343.3f, 2}, Case{std::nextafter(343.3f, 400.0f), 3}, Case{354, 3},
                   Case{std::nextafter(354.0f, 400.0f), 5}, Case{360, 5}}) {
        EXPECT_EQ(LuckWheelMultiplier(c.angle), c.k) << c.angle;
    }
}

// Every float angle just past the margin at each band's edge (around 0, where floats crowd,
// every 1e-7 degrees and the smallest), and a sweep over whole turns either way: where the
// angle tells the band, it is the band of the turn read back.
TEST(LuckWheelBandsTest, TheBandOfATurnIsTheBandOfItsReadBackWhereverItIsKnown) {
    auto check = [](float angle) {
        std::optional<int> k = LuckWheelMultiplierOfTurn(angle);
        if (k) {
            EXPECT_EQ(*k, LuckWheelMultiplier(ToEulerDegrees(EulerDegrees({0, 0, angle})).z))
                << angle;
        }
        return k.has_value();
    };
    constexpr float kPast = 0.012f;
    for (float edge : {6.5f, 17.5f, 28.0f, -28.0f, -16.7f, -6.0f, 360.0f, -360.0f})
        for (float a = edge - kPast; a <= edge + kPast; a = std::nextafter(a, 400.0f))
            check(a);
    for (float a = -kPast; a <= kPast; a += 1e-7f)
        check(a);
    for (float tiny : {0.0f, -0.0f, 1e-45f, -1e-45f, 1e-30f, -1e-30f})
        check(tiny);
    int known = 0, asked = 0;
    for (float a = -360.0f; a <= 360.0f; a += 0.0137f, ++asked)
        known += check(a);
    EXPECT_GT(known, asked * 99 / 100);
    for (float far : {360.5f, -400.0f, 1e9f, std::nanf("")})
        EXPECT_FALSE(LuckWheelMultiplierOfTurn(far).has_value()) << far;
}

TEST(LuckWheelBandsTest, SweepPingPongsBetweenTheEnds) {
    EXPECT_EQ(LuckWheelSweepAngle(0, -30, 30, 60), -30);
    EXPECT_EQ(LuckWheelSweepAngle(0.5f, -30, 30, 60), 0);
    EXPECT_EQ(LuckWheelSweepAngle(1, -30, 30, 60), 30);
    EXPECT_EQ(LuckWheelSweepAngle(1.5f, -30, 30, 60), 0);
    EXPECT_EQ(LuckWheelSweepAngle(2, -30, 30, 60), -30);
    EXPECT_EQ(LuckWheelSweepAngle(7, 10, 10, 60), 10); // an empty range stays put
}

class WheelTest : public UiSceneTest {
  protected:
    WheelTest() { Load(); }
    // Steps until the scaled clock reaches `t` (the wheel reads it in the next frame's update).
    void StepToTime(double t) {
        while (world.clock().time + kFrame / 2 < t)
            StepFrames(1);
    }
};

TEST_F(WheelTest, ASweepFromMinusThirtyToThirtyPassesTwoThreeFiveThreeTwoAndKeepsTheLast) {
    wallet()->currentStageMoney = 150;
    std::vector<double> seen{ui()->multipliedMoney};
    while (world.clock().time < 1.0 - kFrame / 2) {
        StepFrames(1);
        if (ui()->multipliedMoney != seen.back()) seen.push_back(ui()->multipliedMoney);
    }
    // 0 until the pointer first enters a band; beyond +28 the last band's amount stays.
    EXPECT_THAT(seen, ElementsAre(0, 300, 450, 750, 450, 300));
    EXPECT_EQ(ui()->multipliedStageMoney->text, "300");
}

TEST_F(WheelTest, StoppingFreezesTheMultiplierAndFlagsTheArrow) {
    wallet()->currentStageMoney = 150;
    game()->isGameWon = true;
    StepToTime(0.5 + 10.0 / 60); // pointer at 10 degrees: 3
    EXPECT_EQ(ui()->multipliedStageMoney->text, "450");
    ui()->LuckWheelClikced();
    EXPECT_TRUE(ui()->luckWheelArrowAnimator->GetBool("isClicked"));
    EXPECT_FALSE(game()->isGameWon);
    wallet()->currentStageMoney = 1000;
    StepSeconds(0.5);
    EXPECT_EQ(ui()->multipliedStageMoney->text, "450");
    EXPECT_EQ(ui()->multipliedMoney, 450);
}

TEST_F(WheelTest, ClaimsAddTheMultipliedOrThePlainStageMoney) {
    struct Case {
        const char* name;
        void (UIManager::*claim)();
        double added;
    };
    for (Case c : {Case{"multiplied", &UIManager::AddWheelScore, 200},
                   Case{"plain", &UIManager::AddWheelScoreWithoutAds, 40}}) {
        SCOPED_TRACE(c.name);
        Load();
        wallet()->totalMoney = 1000;
        wallet()->currentStageMoney = 40;
        StepToTime(std::ceil(world.clock().time) + 0.5); // pointer at 0 degrees: 5
        ui()->LuckWheelClikced();
        ASSERT_EQ(ui()->multipliedMoney, 200);
        (ui()->*c.claim)();
        EXPECT_EQ(wallet()->GetTotalMoney(), 1000 + c.added);
        EXPECT_EQ(store().GetString("score"), c.added == 200 ? "1200" : "1040");
    }
}

TEST_F(WheelTest, AClaimedWinHidesThePanelAtOnceAndAdvancesTheLevelAfterTwoPointSevenFive) {
    events().clear();
    ui()->ShowGameWonPanel();
    wallet()->currentStageMoney = 40;
    const int loads = world.sceneLoads();
    const double t = world.clock().time;
    ui()->AddWheelScoreWithoutAds();
    EXPECT_FALSE(ui()->gameOverWonPanel->activeSelf());
    StepToTime(t + 2.75 - kFrame);
    EXPECT_EQ(world.sceneLoads(), loads);
    EXPECT_THAT(log().lines, Not(Contains("80 ")));
    StepFrames(1); // t + 2.75: labels, level and reload request; the reload follows the frame
    // The stage money is in the total now and not yet reset: the label shows both.
    EXPECT_THAT(log().lines, Contains("80 "));
    EXPECT_EQ(world.sceneLoads(), loads + 1);
    EXPECT_EQ(store().GetInt("Last_Level"), 2);
    StepFrames(1); // the reloaded scene starts
    EXPECT_EQ(game()->GetCurrentLevel(), 2);
    EXPECT_EQ(ui()->currentLevelText->text, "Level 2");
    // Three level-finished (true) for the win: the panel, NextLevel, then JumptoNextLevel.
    const auto won = PublisherEvent::Finished(true, 0);
    EXPECT_THAT(events(), ElementsAre(won, PublisherEvent::Started(2), won, won,
                                      PublisherEvent::Finished(false, 0)));
}

TEST_F(WheelTest, TheCoinsFlyHalfASecondAfterTheClaim) {
    world.RegisterScene(0, [](World& w) { BuildRiderScene(w); });
    world.LoadSceneNow(0);
    StepFrames(1);
    CharacterControl* player = FindRiderScene().player;
    ASSERT_EQ(ui()->characterControl.get(), player);
    ASSERT_EQ(player->coinsQueue.size(), 3u);
    ui()->ShowGameWonPanel();
    wallet()->currentStageMoney = 40;
    const double t = world.clock().time;
    ui()->AddWheelScoreWithoutAds();
    StepToTime(t + 0.5 - kFrame);
    EXPECT_EQ(player->coinsQueue.size(), 3u);
    StepFrames(1);
    EXPECT_TRUE(player->coinsQueue.empty()); // every idle coin of the pool is on its way
}

} // namespace
} // namespace ty::test
