/*
 * Plays out the duel at the end of a run: the tap meter, the test two seconds in, the meeting of
 * the riders and the win, loss or shield outcome that follows. Touching "End" starts the duel,
 * Ride lets time pass with or without taps, and touching "battleGround" makes the riders meet.
 * What counts at the meeting is the result fixed at the two-second test or later, so the order of
 * these steps decides each case. Camera priorities, sounds and published events serve as a
 * timeline of the sequence.
 */
#include "tests/game/rider/RiderSceneTest.h"

#include "game/ChildOrder.h"
#include "platform/audio/AudioSource.h"
#include "platform/services/CutscenePlayer.h"

#include <gmock/gmock.h>

namespace ty::test {
namespace {

// Loads the scene and starts the run for every test, so that a test can begin with the touch it is
// about.
class DuelTest : public RiderSceneTest {
  protected:
    DuelTest() {
        Load();
        StartRun();
    }
    // Rides `seconds` of the duel (time scale 1), tapping every `every` frames from `from`.
    void Ride(double seconds, int every = 0, double from = 0) {
        // Converts seconds to frames at 60 per second. Adding 0.5 rounds to the nearest, so that a
        // product such as 2.1 * 60 landing just under 126 does not lose a frame.
        for (int f = 0; f < static_cast<int>(seconds * 60 + 0.5); ++f) {
            // Taps fall on multiples of `every` counted from the start of the ride, so `from`
            // delays the first tap without shifting the pattern.
            if (every > 0 && f >= static_cast<int>(from * 60 + 0.5) && f % every == 0) Tap(10, 10);
            StepFrames(1);
        }
    }
    // Starts the duel and taps it full, decided at the 2 s test.
    void WinTheMeter() {
        Touch(player(), "End");
        Ride(2.1, 10);
        ASSERT_TRUE(player()->ShouldKillOpponent());
    }
    int priority(const Ref<VirtualCamera>& cam) { return cam->priority; }
    // A fallen rider is recognised by its normal character being hidden, as its ragdoll takes
    // over.
    bool fellPlayer() { return !player()->originalCharacter->activeSelf(); }
    bool fellRival() { return !finalOpponent()->originalCharacter->activeSelf(); }
    // Counts the lost results sent to the publisher, which also catches a panel shown a second
    // time while already open.
    int lostPanels() {
        return static_cast<int>(std::count(rec.publisher->events.begin(),
                                           rec.publisher->events.end(),
                                           PublisherEvent::Finished(false, 0)));
    }
    // Either of two sounds may be played for a hit, so their sum is the number of hits.
    int SpearHits() { return Plays("spearhitbody1") + Plays("spearhitbody2"); }
    bool gray(CharacterControl* rider) {
        return rider->m_Renderer->materials[0] == rider->mat_Gray;
    }
};

TEST_F(DuelTest, TheMeterDecidesOnlyFromTheTwoSecondTestOn) {
    struct Case {
        const char* what;
        int every;   // tap every n frames (0: never)
        double from; // seconds into the duel the tapping starts
        double battleAt;
        bool won;
    };
    // The third case waits two seconds, when the meter is down to 0.3, and then taps every second
    // frame to climb for one more. The last has a full meter but meets at 1.5 s, before the test,
    // and so loses.
    const Case cases[] = {
        {"never tapped", 0, 0, 4.0, false},
        {"kept full until the test", 10, 0, 3.0, true},
        {"fell to 0.3, then climbed against the drain", 2, 2.0, 3.0, true},
        {"met before the test", 10, 0, 1.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case needs a fresh scene, since a decided duel leaves fallen riders and a finished
        // game behind.
        Load();
        StartRun();
        Touch(player(), "End");
        Ride(c.battleAt, c.every, c.from);
        Touch(player(), "battleGround");
        StepFrames(1);
        EXPECT_EQ(fellRival(), c.won);
        EXPECT_EQ(fellPlayer(), !c.won);
        EXPECT_EQ(game()->isGameOver, !c.won);
    }
}

TEST_F(DuelTest, AnUntappedMeterFallsToThreeTenthsAtTheTestAndRunsEmpty) {
    Touch(player(), "End");
    EXPECT_TRUE(game()->isGameWon);
    EXPECT_TRUE(player()->playerBattleTrigger->activeSelf());
    EXPECT_FLOAT_EQ(tapMeter(), 0.7f);
    EXPECT_EQ(lance(player()), 9);
    Ride(2.0);
    // From 0.7 the drain of 0.2 per second takes 0.4 in two seconds, which leaves 0.3.
    EXPECT_NEAR(tapMeter(), 0.3f, 0.01f);
    const double took = StepUntil([this] { return !player()->startEndTaping; });
    // The meter counts as empty at 0.01, and (0.7 - 0.01) / 0.2 is 3.45 seconds.
    EXPECT_NEAR(2.0 + took, 3.45, 0.05);
    Ride(1.0, 2); // taps after the meter ran empty change nothing
    EXPECT_LE(tapMeter(), 0.01f);
    EXPECT_FALSE(player()->ShouldKillOpponent());
}

TEST_F(DuelTest, TheDuelStagesItsCamerasAndTestsTheMeterTwoSecondsIn) {
    Touch(player(), "End");
    EXPECT_EQ(priority(player()->vcamEnd), 100);
    EXPECT_TRUE(child(player(), 3)->activeSelf());
    Ride(1.05, 10);
    EXPECT_EQ(priority(player()->vcamFront), 101);
    // Brings the duel to 1.90 s, just short of the test; the 0.15 s ridden below carries it past,
    // to 2.05 s.
    Ride(0.85, 10);
    EXPECT_GT(tapMeter(), 0.8f);
    EXPECT_FALSE(player()->ShouldKillOpponent()); // full, but not tested yet
    Ride(0.15, 10);
    EXPECT_EQ(priority(player()->vcamTop), 102);
    EXPECT_FALSE(child(player(), 3)->activeSelf());
    EXPECT_TRUE(player()->ShouldKillOpponent());
    EXPECT_TRUE(game()->isPlayerWon);
    EXPECT_FALSE(player()->startEndTaping);
    EXPECT_EQ(tapMeter(), 1.0f);
    Transform* rival = finalOpponent()->transform();
    // The duel's result decides which of the rival's two triggers is switched on.
    EXPECT_TRUE(rival->GetChild(childorder::rider::kWinTrigger)->gameObject()->activeSelf());
    EXPECT_FALSE(rival->GetChild(childorder::rider::kLoseTrigger)->gameObject()->activeSelf());
    EXPECT_EQ(rec.haptics->patterns.size(), 1u); // the success haptic
}

TEST_F(DuelTest, AWonDuelShowsTheWonPanelFifteenAndAHalfGameSecondsAfterTheMeeting) {
    player()->levelScore = 7;
    WinTheMeter();
    Touch(player(), "battleGround");
    EXPECT_EQ(Time::timeScale(), 0.05f); // slow motion
    EXPECT_TRUE(player()->spearLengthController->Spear->GetComponent<CapsuleCollider>()->enabled());
    EXPECT_TRUE(player()->animator->GetBool("Attack"));
    GameObject* doll = finalOpponent()->ragDoll.get();
    EXPECT_EQ(player()->opponentRD.get(), doll);
    EXPECT_TRUE(doll->activeSelf());
    // Detached from the rider, so the doll no longer follows it. With its animator off, no
    // animation drives it either.
    EXPECT_EQ(doll->transform()->parent(), nullptr);
    EXPECT_FALSE(doll->GetComponent<Animator>()->enabled());
    EXPECT_FALSE(ui()->progressHolder->activeSelf());
    EXPECT_FALSE(player()->HorseAudioSource->isPlaying());

    // t adds up the separate waits, so each expected time is measured from the meeting and not
    // from the previous stage.
    double t = StepUntil([this] { return priority(player()->vcamPlayer) == 104; });
    EXPECT_NEAR(t, 2.25, 0.02);
    EXPECT_EQ(Plays("winKillEnemy"), 1);
    t += StepUntil([this] { return priority(player()->vcamWedding) == 105; });
    EXPECT_NEAR(t, 4.25, 0.03);
    EXPECT_TRUE(player()->WeddingCutScene->isPlaying());
    EXPECT_FLOAT_EQ(player()->WeddingCutScene->speed, 1.35f);
    EXPECT_EQ(player()->playerSpeed, 0);
    t += StepUntil([this] { return ui()->gameOverWonPanel->activeSelf(); });
    EXPECT_NEAR(t, 15.5, 0.04);
    EXPECT_EQ(wallet()->currentStageMoney, 7);
    EXPECT_FALSE(player()->animator->enabled());
    EXPECT_EQ(horseAnimator(player())->speed, 0);
    EXPECT_FALSE(fellPlayer());
}

TEST_F(DuelTest, ALostDuelGreysTheFallenRiderThenShowsTheLostPanel) {
    Touch(player(), "End");
    Ride(4.0);
    // Taken before the meeting, so that only the panels of this loss are counted.
    const int panelsBefore = lostPanels();
    Touch(player(), "battleGround");
    EXPECT_TRUE(fellPlayer());
    EXPECT_TRUE(player()->ragDoll->activeSelf());
    EXPECT_EQ(player()->ragDoll->transform()->parent(), nullptr);
    EXPECT_TRUE(game()->isGameOver);
    EXPECT_EQ(Time::timeScale(), 0.05f);
    EXPECT_EQ(SpearHits(), 1);
    EXPECT_FALSE(gray(player()));
    // The rider's mesh has five slots; a sixth shows that only the first five turn grey.
    std::vector<MaterialRef> slots = player()->m_Renderer->materials;
    // The sixth slot is a copy of the first and must keep its material when the others change.
    slots.push_back(slots.front());
    player()->m_Renderer->materials = slots;

    double t = StepUntil([this] { return gray(player()); });
    EXPECT_NEAR(t, 0.25, 0.01);
    EXPECT_EQ(player()->m_Renderer->materials[4], player()->mat_Gray);
    EXPECT_NE(player()->m_Renderer->materials[5], player()->mat_Gray);
    t += StepUntil([this] { return priority(player()->vcamPlayer) == 104; });
    EXPECT_NEAR(t, 2.25, 0.02);
    // The controller's own sequence shows the panel too, at 2.4 s; the duel's comes second.
    t += StepUntil([&] { return lostPanels() == panelsBefore + 2; });
    EXPECT_NEAR(t, 4.25, 0.03);
    EXPECT_TRUE(ui()->gameOverLostPanel->activeSelf());
    EXPECT_EQ(Plays("wrongSFX"), 2); // the duel's GameOver and the controller's event
}

TEST_F(DuelTest, OneMeetingOneOutcome) {
    Touch(player(), "End");
    Ride(4.0);
    Touch(player(), "battleGround");
    // Touches again in the same moment, and once more a second later, while the outcome is still
    // playing out. Neither may add a second hit.
    Touch(player(), "battleGround");
    StepGameSeconds(1);
    Touch(player(), "battleGround");
    StepGameSeconds(1);
    EXPECT_EQ(SpearHits(), 1);
    EXPECT_EQ(Plays("wrongSFX"), 2);
}

TEST_F(DuelTest, AShieldCarriedToTheEndBuysASecondDuel) {
    Touch(player(), "Shield");
    Touch(player(), "End");
    EXPECT_TRUE(Logged("Player Has his Shield On , if Hit can go another round"));
    EXPECT_TRUE(player()->shouldGoAnotherBattle);
    EXPECT_TRUE(player()->isShieldActive);
    EXPECT_FALSE(child(player(), 5)->activeSelf());
    // Four seconds without a tap empty the meter, so without the shield this meeting would be
    // lost.
    Ride(4.0);
    Touch(player(), "battleGround");
    StepFrames(1);
    EXPECT_FALSE(fellPlayer());
    EXPECT_FALSE(game()->isGameOver);
    EXPECT_EQ(priority(game()->camGameplay), 104);
    EXPECT_FALSE(player()->isShieldActive);
    EXPECT_FALSE(player()->shouldGoAnotherBattle);
    EXPECT_EQ(CountLive("PlayerShield(Clone)"), 1);
    // The shield has left its place on the rider but still exists in the world, as the count above
    // shows.
    EXPECT_EQ(player()->PlayerShieldPos->parent()->childCount(), 2); // dropped
    EXPECT_FALSE(ui()->progressHolder->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f); // no slow motion for a save

    // Shortens the lance first, so that the nine segments found below must come from the start of
    // the second battle.
    for (int i = 0; i < 5; ++i)
        player()->spearLengthController->DecreaseLength();
    Touch(player(), "SecondBattle");
    const Vector3 spot = finalOpponent()->secondEnemypos->position();
    // The first meeting has been used up; with this flag down the next one can decide again.
    EXPECT_FALSE(player()->battleEnding);
    EXPECT_LT(glm::distance(finalOpponent()->transform()->position(), spot), 1e-3f);
    EXPECT_EQ(finalOpponent()->playerSpeed, 15);
    EXPECT_EQ(priority(game()->camGameplay), 0);
    EXPECT_EQ(priority(player()->vcamEnd), 100);
    // The front and top cameras reach 101 and 102 during a duel, above the 100 of vcamEnd, so they
    // have to be back at 0 for the second staging.
    EXPECT_EQ(priority(player()->vcamFront), 0);
    EXPECT_EQ(priority(player()->vcamPlayer), 0);
    EXPECT_EQ(priority(player()->vcamTop), 0);
    EXPECT_EQ(lance(player()), 9);
    EXPECT_FLOAT_EQ(tapMeter(), 0.7f);

    // The second duel is tapped past its own two-second test, so this time the rival falls without
    // any help from a shield.
    Ride(2.1, 10);
    Touch(player(), "battleGround");
    StepFrames(1);
    EXPECT_TRUE(fellRival());
    EXPECT_FALSE(fellPlayer());
}

TEST_F(DuelTest, AnOpponentAtTheEndStopsAndStartsNoDuel) {
    Touch(opponent(), "End");
    EXPECT_EQ(opponent()->playerSpeed, 0);
    EXPECT_FALSE(opponent()->GetComponent<OpponentSpeedDamper>()->isAlive);
    EXPECT_FALSE(game()->isGameWon);
    EXPECT_FALSE(opponent()->startEndTaping);
    // The final opponent's own touch does not start or settle a duel; that takes the player's.
    Touch(finalOpponent(), "battleGround");
    StepGameSeconds(5);
    EXPECT_FALSE(fellRival());
    EXPECT_FALSE(fellPlayer());
}

TEST_F(DuelTest, TheFinalOpponentAttacksOnlyWhileThePlayerIsNotWinning) {
    auto* enemy = finalOpponent()->GetComponent<FinalEnemy>();
    Animator* anim = enemy->anim.get();
    // The flag and the expected attack are opposites: a player who is winning is not attacked.
    for (auto [winning, attacks] : {std::pair{true, false}, std::pair{false, true}}) {
        SCOPED_TRACE(winning);
        // Clears what the previous case may have left set, so that each case sees its own touch.
        anim->ResetTrigger("Attack");
        game()->isPlayerWon = winning;
        Touch(enemy, "Hit"); // another tag: no attack
        EXPECT_FALSE(anim->GetBool("Attack"));
        Touch(enemy, "battleGround");
        EXPECT_EQ(anim->GetBool("Attack"), attacks);
    }
}

} // namespace
} // namespace ty::test
