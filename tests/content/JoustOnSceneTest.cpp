// The joust on the built scene, where the player's battle trigger, the rider's own volume
// and the end wall's volumes meet: one "End" is one duel start, one "SecondBattle" one
// second duel, and a lost duel's tap phase is over.
#include "game/rider/SpearLength.h"
#include "platform/ui/Image.h"
#include "tests/content/PlayedScene.h"

#include <algorithm>

namespace ty::test {
namespace {

class JoustOnSceneTest : public PlayedSceneTest {
  protected:
    // With vibration off every haptic request writes a line, so the log counts them.
    JoustOnSceneTest() { store().SetInt("IsVibrationOn", 0); }

    SpearLength& Lance() { return *Player().spearLengthController; }
    float Meter() { return Ui().progressImage->fillAmount(); }
    bool MeterShown() { return Ui().progressHolder->activeInHierarchy(); }
    int Logged(const std::string& line) {
        return static_cast<int>(std::count(log().lines.begin(), log().lines.end(), line));
    }
    void ShortenLanceTo(int segments) {
        while (Lance().length > segments)
            Lance().DecreaseLength();
    }

    // The end wall's last-chance shield, collected on the way to the joust.
    void CarryShield() {
        GameObject* wall = world.Find("Road/EndWallWin(Clone)");
        ASSERT_NE(wall, nullptr);
        Transform* spot = wall->transform()->Find("LastChance/ShieldBeforeJoust");
        ASSERT_NE(spot, nullptr);
        spot->gameObject()->SetActive(true); // whichever the wall's random pick was
        RideTo(spot->GetChild(0)->position().z - 1);
        ASSERT_TRUE(RunUntil([this] { return Player().isShieldActive; }, 1));
    }
    void ReachEnd() {
        RideTo(VolumeZ("End") - 2);
        ASSERT_TRUE(RunUntil([this] { return Game().isGameWon; }, 1));
    }
    // Frames until `done`, tapping whenever the meter is below `keepAbove` (0: never).
    bool PlayUntil(const std::function<bool()>& done, double seconds, float keepAbove = 0) {
        return RunUntil(
            [&] {
                if (done()) return true;
                if (MeterShown() && Meter() < keepAbove) TapJoust();
                return false;
            },
            seconds);
    }
    // The streak icon stays hidden for `seconds`: no blink routine is left running.
    bool StreakIconStaysHidden(double seconds) {
        return !RunUntil([this] { return Ui().streakIcon->activeSelf(); }, seconds);
    }
};

TEST_F(JoustOnSceneTest, OneEndStartsOneDuel) {
    StartRun();
    CarryShield();
    ShortenLanceTo(2);
    log().lines.clear();
    ReachEnd();
    Frames(30); // the battle trigger, switched on inside "End", has met it too
    EXPECT_EQ(Lance().length, 7);
    EXPECT_EQ(Logged("Player Has his Shield On , if Hit can go another round"), 1);

    // Won at the two-second test: one success haptic, and the blink routine ends with it.
    ASSERT_TRUE(PlayUntil([this] { return Game().isPlayerWon; }, 3, 1.0f));
    EXPECT_TRUE(StreakIconStaysHidden(2));
    EXPECT_EQ(Logged("Haptics Disabled"), 1);
}

TEST_F(JoustOnSceneTest, OneSecondBattleStagesOneSecondDuel) {
    StartRun();
    CarryShield();
    ReachEnd();
    // Untapped, the meter runs empty and the shield saves the player at "battleGround".
    ASSERT_TRUE(PlayUntil([this] { return Player().battleEnding; }, 8));
    ASSERT_FALSE(Player().isShieldActive);
    ShortenLanceTo(0);
    ASSERT_TRUE(PlayUntil([this] { return MeterShown(); }, 10));
    Frames(30); // the rider's own volume has met "SecondBattle" after its battle trigger
    EXPECT_EQ(Lance().length, 5);
    EXPECT_TRUE(MeterShown());

    // Lost again: the player falls, and no blink routine outlives the second duel.
    ASSERT_TRUE(PlayUntil([this] { return Game().isGameOver; }, 8));
    EXPECT_TRUE(StreakIconStaysHidden(2));
}

// Kept in play but short of full at "battleGround", the duel is lost; tapping on after that
// fills nothing, also on the way to a second duel, which starts from the meter's 0.7.
TEST_F(JoustOnSceneTest, TapsAfterALostDuelChangeNothingUntilTheNextDuel) {
    for (bool shield : {false, true}) {
        SCOPED_TRACE(shield ? "with a shield" : "without a shield");
        world.LoadSceneNow(0);
        StartRun();
        if (shield) CarryShield();
        ReachEnd();
        ASSERT_TRUE(PlayUntil([this] { return Player().battleEnding; }, 8, 0.45f));
        ASSERT_FALSE(Player().ShouldKillOpponent());
        const float atOutcome = Meter();
        EXPECT_GT(atOutcome, 0.3f);

        // "SecondBattle" sends the final opponent in again, at 15.
        CharacterControl* rival =
            world.Find("Road/EndWallWin(Clone)/Finaloppoonent")->GetComponent<CharacterControl>();
        auto secondDuel = [rival] { return rival->playerSpeed == 15; };
        for (int frame = 0; frame < (shield ? 600 : 120); frame += 2) {
            TapJoust();
            Frames(2);
            if (secondDuel()) break;
            EXPECT_EQ(Meter(), atOutcome);
            EXPECT_FALSE(Game().isPlayerWon);
            EXPECT_FALSE(Player().ShouldKillOpponent());
        }
        if (!shield) {
            EXPECT_TRUE(Game().isGameOver);
            continue;
        }
        ASSERT_TRUE(secondDuel());
        EXPECT_FALSE(Player().ShouldKillOpponent());
        EXPECT_NEAR(Meter(), 0.7f, 0.09f); // 0.7, less a frame's drain, plus a tap at most
        // Untapped, the second duel is lost: it was not won in advance.
        ASSERT_TRUE(PlayUntil([this] { return Game().isGameOver; }, 8));
        EXPECT_FALSE(Game().isPlayerWon);
    }
}

} // namespace
} // namespace ty::test
