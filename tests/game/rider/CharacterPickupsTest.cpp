/*
 * Puts a rider in contact with tagged volumes and checks what the contact changes: lance, score,
 * shield, opponents and coins. The fixture loads the scene and starts the run, then most tests
 * call Touch, which hands a volume straight to the rider's OnTriggerEnter, so immediate effects
 * can be read at once. Timers, fills and respawns need frames stepped afterwards, with
 * StepGameSeconds where scaled game time counts. One test lets physics deliver the contact
 * instead, and the last drives the coin pool without any volume.
 */
#include "tests/game/rider/RiderSceneTest.h"

#include "game/ChildOrder.h"
#include "platform/SaveStore.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gmock/gmock.h>

namespace ty::test {
namespace {

// Each test begins with the run already started and the player's lance at 5 segments, which is the
// base for the lance numbers below.
class PickupTest : public RiderSceneTest {
  protected:
    PickupTest() {
        Load();
        StartRun();
    }
    // An attached shield becomes a child of this transform, so its child count shows whether a
    // second copy was added.
    Transform* shieldMount(CharacterControl* rider) { return rider->PlayerShieldPos->parent(); }
    // The index is a bare position among the rider's children, so reordering those children breaks
    // the shield checks.
    GameObject* shieldVisual(CharacterControl* rider) { return child(rider, 5); }
};

// What each branch of the handler touches, to see that exactly one branch ran.
struct Effects {
    bool win = false, gameWon = false, battleEnding = false, shield = false;
    float rivalSpeed = 0;
    int lance = 0;
    double score = 0;
    bool operator==(const Effects&) const = default;
};

// The whole state is compared, not just the field a tag should change, so a branch that also ran a
// neighbour's code fails.
TEST_F(PickupTest, EachTagRunsItsOwnBranchAfterLoggingIt) {
    // The riders are looked up when the lambda is called, so it reads the scene loaded last and
    // not the one it was created under.
    auto read = [this] {
        return Effects{player()->animator->GetBool("Win"),
                       game()->isGameWon,
                       player()->battleEnding,
                       player()->isShieldActive,
                       finalOpponent()->playerSpeed,
                       lance(player()),
                       player()->levelScore};
    };
    // A case edits a copy of the state read before the contact, so it names just the differences.
    struct Case {
        const char* tag;
        std::function<void(Effects&)> expect;
    };
    const Case cases[] = {
        {"FinishLine", [](Effects& e) { e.win = true; }},
        {"End",
         [](Effects& e) {
             e.gameWon = true;
             e.lance = 9;
         }},
        {"battleGround", [](Effects& e) { e.battleEnding = true; }},
        {"SecondBattle",
         [](Effects& e) {
             e.rivalSpeed = 15;
             e.lance = 9;
         }},
        {"Hit", [](Effects& e) { e.lance = 4; }},
        {"money", [](Effects& e) { e.score = 1; }},
        {"GoodCollectable", [](Effects& e) { e.lance = 8; }},
        {"Shield", [](Effects& e) { e.shield = true; }},
        {"Canon", [](Effects&) {}},
        {"Untagged", [](Effects&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // A fresh scene keeps cases apart: without it the lance of 9 left by "End" would carry
        // into "Hit", which expects 4.
        Load();
        StartRun();
        // For "Hit" this holds lance 5, the case sets it to 4, and the remaining fields must come
        // back as they were.
        Effects expected = read();
        c.expect(expected);
        // Growing the lance at the start of the run logs lines too, and front() would return one
        // of those.
        log().lines.clear();
        Touch(player(), c.tag);
        ASSERT_FALSE(log().lines.empty());
        // Being the first line after the clear proves that the tag is logged before the branch
        // logs anything of its own.
        EXPECT_EQ(log().lines.front(), std::string("other ") + c.tag);
        EXPECT_EQ(read(), expected);
    }
}

// Covers what Touch skips: the trigger contact itself, found by the physics step as the rider
// moves.
TEST_F(PickupTest, VolumesOnTheRoadReachTheRiderThroughPhysics) {
    auto place = [this](const char* tag, float z) {
        GameObject* go = world.CreateObject(std::string(tag) + "OnRoad");
        go->tag = tag;
        go->transform()->SetLocalPosition({-0.71f, 1, z});
        go->AddComponent<BoxCollider>()->isTrigger = true;
    };
    place("money", 5);
    place("Hit", 10);
    // At 10 units a second the player covers 15 units, enough to pass both volumes, money first.
    StepSeconds(1.5);
    EXPECT_EQ(player()->levelScore, 1);
    EXPECT_EQ(CountLive("moneyOnRoad"), 0);
    EXPECT_EQ(lance(player()), 4);
    EXPECT_EQ(CountLive("HitOnRoad"), 1); // an obstacle stays where it is
}

TEST_F(PickupTest, MoneyGoesToThePlayersWalletAndOpponentsLeaveIt) {
    Touch(opponent(), "money");
    Touch(player(), "money");
    StepFrames(1);
    EXPECT_EQ(opponent()->levelScore, 0);
    // Two volumes were made. The player's is gone, so the one left is the opponent's.
    EXPECT_EQ(CountLive("moneyVolume"), 1);
    EXPECT_EQ(player()->levelScore, 1);
    EXPECT_EQ(wallet()->totalMoney, 1);
    EXPECT_EQ(Prefs::GetString("score"), "1");
    EXPECT_EQ(ui()->money->text, "1 ");
    EXPECT_EQ(Plays("collectCash"), 1);
    EXPECT_EQ(CountLive(player()->moneyVFx->name + "(Clone)"), 1);
}

// An extension is worth three segments, so 8 would become 11, but the lance stops at 9.
TEST_F(PickupTest, ALanceExtensionAtEightStopsAtNineAndStillRaisesTheBrainScale) {
    for (int i = 0; i < 3; ++i)
        player()->spearLengthController->IncreaseLength();
    ASSERT_EQ(lance(player()), 8);
    const float before = brainScale();
    Touch(player(), "GoodCollectable");
    EXPECT_EQ(lance(player()), 9);
    EXPECT_TRUE(player()->spearLengthController->ext9->gameObject()->activeSelf());
    EXPECT_EQ(Plays("collectItems"), 1);
    EXPECT_EQ(CountLive("PowerUpVFX(Clone)"), 1);
    // The brain scale fills over time, so it is read after the fill has ended.
    StepSeconds(1.1);
    // The rise is the full 0.6 / 1.5 = 0.4 although just one of the three segments fitted.
    EXPECT_FLOAT_EQ(brainScale(), before + 0.6f / 1.5f);
    EXPECT_EQ(CountLive("GoodCollectableVolume"), 0);
}

TEST_F(PickupTest, OpponentsTakeOneSegmentAndAReverseRiderLeavesTheItem) {
    Touch(opponent(), "GoodCollectable");
    EXPECT_EQ(lance(opponent()), 2);
    // An opponent's pickup leaves two copies of the effect, where the player's leaves one.
    EXPECT_EQ(CountLive("PowerUpVFX(Clone)"), 2);
    Touch(finalOpponent(), "GoodCollectable");
    StepFrames(1);
    EXPECT_EQ(lance(finalOpponent()), 1);
    EXPECT_EQ(CountLive("GoodCollectableVolume"), 1);
}

TEST_F(PickupTest, ASecondShieldStaysInPlaceUntilTheFirstIsGone) {
    Touch(player(), "Shield");
    EXPECT_TRUE(player()->isShieldActive);
    EXPECT_TRUE(shieldVisual(player())->activeSelf());
    ASSERT_EQ(shieldMount(player())->childCount(), 3);
    EXPECT_EQ(shieldMount(player())
                  ->GetChild(childorder::shieldMount::kAttachedShield)
                  ->gameObject()
                  ->name,
              "PlayerShield(Clone)");
    EXPECT_EQ(Plays("collectShield"), 1);

    // The pointer is kept because this same volume is offered again once the first shield is lost.
    GameObject* second = Touch(player(), "Shield");
    StepFrames(1);
    EXPECT_EQ(CountLive("ShieldVolume"), 1);
    EXPECT_EQ(shieldMount(player())->childCount(), 3);

    Touch(player(), "Hit"); // the carried shield takes it
    // No time has passed since the hit, so this also shows that a shield can be taken during the
    // safe period.
    player()->OnTriggerEnter(*second->GetComponent<Collider>());
    StepFrames(1);
    EXPECT_EQ(CountLive("ShieldVolume"), 0);
    EXPECT_TRUE(player()->isShieldActive);
}

TEST_F(PickupTest, AShieldedHitCostsOnlyTheShieldAndGivesOneAndAHalfSafeSeconds) {
    Touch(player(), "Shield");
    // Fetched before the hit, since the shield then leaves the mount and can't be reached through
    // it.
    Transform* shield = shieldMount(player())->GetChild(childorder::shieldMount::kAttachedShield);
    const float brain = brainScale();
    Touch(player(), "Hit");
    EXPECT_FALSE(player()->isShieldActive);
    EXPECT_FALSE(player()->canDie);
    EXPECT_FALSE(shieldVisual(player())->activeSelf());
    EXPECT_EQ(shield->parent(), nullptr); // dropped, falling under physics
    EXPECT_FALSE(shield->GetChild(childorder::shield::kPlate)
                     ->gameObject()
                     ->GetComponent<Rigidbody>()
                     ->isKinematic);
    // An unshielded hit logs this line, so its absence shows that the shield stopped the hit
    // before that point.
    EXPECT_FALSE(Logged("uncomment GameOver"));
    EXPECT_EQ(Plays("wrongSFX"), 1);

    StepGameSeconds(1.4);
    Touch(player(), "Hit"); // still immune: not even the sound
    EXPECT_EQ(Plays("wrongSFX"), 1);
    EXPECT_FLOAT_EQ(brainScale(), brain);
    EXPECT_EQ(lance(player()), 5);
    EXPECT_FLOAT_EQ(ui()->globalVolume->GetComponent<PostProcessVolume>()->vignetteIntensity, 0);

    // 1.4 + 0.15 = 1.55 s since the shielded hit, just past the 1.5 s of immunity, so the next hit
    // costs a segment.
    StepGameSeconds(0.15);
    EXPECT_TRUE(player()->canDie);
    Touch(player(), "Hit");
    EXPECT_EQ(lance(player()), 4);
    StepGameSeconds(1.5); // the dropped shield lasts 3 s
    EXPECT_EQ(CountLive("PlayerShield(Clone)"), 0);
}

TEST_F(PickupTest, AnUnshieldedHitCostsThePlayerButTheRunGoesOn) {
    const float brain = brainScale();
    Touch(player(), "Hit");
    EXPECT_EQ(lance(player()), 4);
    EXPECT_TRUE(player()->animator->GetBool("React"));
    EXPECT_EQ(player()->HitVFXFeedback->playCount(), 1);
    EXPECT_TRUE(ui()->running); // the hit pulse
    EXPECT_TRUE(Logged("uncomment GameOver"));
    StepSeconds(1.1);
    // The loss is 0.2 / 1.5, about 0.13, a third of what an extension gives.
    EXPECT_FLOAT_EQ(brainScale(), brain - 0.2f / 1.5f);
    EXPECT_TRUE(player()->isGameStarted);
    EXPECT_FALSE(game()->isGameOver);
}

TEST_F(PickupTest, AnOpponentHitAfterTheRunsEndFallsWithoutReplacement) {
    // Set before the hit, because the ended run is what keeps a replacement from being made.
    game()->isGameWon = true;
    // The model is switched off by the hit, so its position is taken first as the zero point for
    // the throw.
    const float modelZ = opponent()->originalCharacter->transform()->position().z;
    GameObject* doll = opponent()->ragDoll.get();
    Touch(opponent(), "Hit");
    EXPECT_FALSE(opponent()->originalCharacter->activeSelf());
    EXPECT_TRUE(doll->activeSelf());
    EXPECT_EQ(doll->transform()->parent(), nullptr);
    EXPECT_EQ(opponent()->playerSpeed, 0);
    EXPECT_FALSE(opponent()->GetComponent<OpponentSpeedDamper>()->isAlive);
    EXPECT_FALSE(opponent()->isRevivng);
    // Longer than the two seconds a replacement takes, so finding no clone afterwards is
    // conclusive.
    StepGameSeconds(3);
    const float thrown = doll->transform()->position().z - modelZ;
    EXPECT_GE(thrown, 6.0f);
    EXPECT_LE(thrown, 12.5f);
    EXPECT_EQ(CountLive("Opponent(Clone)"), 0);
    EXPECT_EQ(FindRiderScene().opponent, opponent()); // left lying
}

TEST_F(PickupTest, AFallenOpponentIsReplacedOnceBehindThePlayer) {
    Touch(opponent(), "Hit");
    Touch(opponent(), "Hit"); // two obstacles at once
    StepGameSeconds(1);
    Touch(opponent(), "Hit"); // falls again within the two seconds
    // 2.05 s after the first hit the replacement is there, so the hit at 1 s did not restart the
    // wait.
    StepGameSeconds(1.05);
    EXPECT_EQ(CountLive("Opponent(Clone)"), 1);
    EXPECT_EQ(CountLive("Opponent"), 0);
    // A replacement of its own for the hit at 1 s would be due at 3 s, and this runs to 4.05 s to
    // catch it.
    StepGameSeconds(2);
    EXPECT_EQ(CountLive("Opponent(Clone)"), 1);
}

TEST_F(PickupTest, AReplacementCatchesUpAtOneFiftyThenRidesAtOneTwentyFive) {
    Touch(opponent(), "Hit");
    // The clone is looked up by name, as scene.opponent still refers to the rider that fell.
    StepUntil([] { return Find("Opponent(Clone)") != nullptr; });
    auto* next = Find("Opponent(Clone)")->GetComponent<CharacterControl>();
    const Vector3 p = player()->transform()->position();
    const Vector3 at = next->transform()->position();
    EXPECT_FLOAT_EQ(at.x, 0.71f);
    EXPECT_FLOAT_EQ(at.y, p.y);
    EXPECT_NEAR(at.z, p.z - 10.0f, 0.2f);
    EXPECT_EQ(next->playerSpeed, 150);
    EXPECT_TRUE(next->isGameStarted);
    EXPECT_TRUE(horseAnimator(next)->GetBool("isRunning"));
    EXPECT_TRUE(next->spearLengthController->ext1->gameObject()->activeSelf());

    // 15 units a second against the player's 10: level after two seconds.
    const double took = StepUntil([&] { return next->playerSpeed != 150; });
    // The gap of 10 units closes at 15 - 10 = 5 units a second, which gives the 2 s.
    EXPECT_NEAR(took, 2.0, 0.1);
    EXPECT_EQ(next->playerSpeed, 125);
    EXPECT_GE(next->transform()->position().z, player()->transform()->position().z);
    EXPECT_TRUE(Logged("EnEmy Paaseed Player RESETTING ITS SPEED"));
}

// The pool limits the flight: 5 coins are asked for, 3 are idle, so 3 fly and the other 2 are
// dropped, not saved for later.
TEST_F(PickupTest, CoinsFlyOnlyFromThoseIdleInThePool) {
    wallet()->currentStageMoney = 5.9; // truncated to 5, with three coins in the pool
    ASSERT_EQ(player()->coinsQueue.size(), 3u);
    player()->AnimateCoins();
    EXPECT_EQ(player()->coinsQueue.size(), 0u);
    EXPECT_EQ(CountLive(player()->coinsPrefab->name + "(Clone)"), 3);
    int flying = 0;
    // Coins in flight are active children of the target, and landed ones stay there inactive, so
    // activity is what tells them apart.
    for (Transform* c : player()->targetCoinsPos->children())
        flying += c->gameObject()->activeSelf();
    EXPECT_EQ(flying, 3);
    player()->AnimateCoins(); // nothing idle: nothing more flies, nothing is owed
    StepSeconds(2.1);
    // A size of 3 shows that each coin came back once and that the second call added none.
    EXPECT_EQ(player()->coinsQueue.size(), 3u);
    for (Transform* c : player()->targetCoinsPos->children()) {
        EXPECT_FALSE(c->gameObject()->activeSelf());
        EXPECT_NEAR(glm::distance(c->position(), player()->targetCoinsPos->position()), 0, 1e-3);
    }
}

} // namespace
} // namespace ty::test
