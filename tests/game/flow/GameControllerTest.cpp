/*
 * Runs the game controller in a headless course scene, from laying out the road through the intro
 * and the game-over sequence to storing the next level. Tests load the scene through the fixture,
 * which steps a frame so that the controller's start has run and then keeps the current controller
 * in a shared pointer. A reload replaces the controller, so pointers into the earlier scene are
 * stale after it. Waits are checked by stepping up to just before and just past the expected
 * moment, and outcomes are read from the scene tree, the log, the store and the recorders.
 */
#include "game/flow/GameController.h"
#include "backends/headless/Recorders.h"
#include "game/ChildOrder.h"
#include "game/flow/GameEvents.h"
#include "tests/support/GameFixtures.h"
#include "tests/support/WorldFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>
#include <string>

namespace ty::test {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;

// Measures the distance between the points, so the tolerance of 1e-3 covers the three axes
// together; the text in what names the object when a check fails.
void ExpectNear(Vector3 a, Vector3 b, const std::string& what = "") {
    EXPECT_NEAR(glm::distance(a, b), 0, 1e-3f)
        << what << " at (" << a.x << ", " << a.y << ", " << a.z << ") want (" << b.x << ", " << b.y
        << ", " << b.z << ")";
}
float Yaw(Transform* t) { return t->eulerAngles().y; }

// Installs the recorders before a test can load a scene, and looks the controller up again after
// each load because the old one goes away with its scene.
class GameControllerTest : public WorldTest {
  protected:
    HeadlessRecorders rec = InstallRecorders(world.services());
    GameController* game = nullptr;

    // The options are captured by value, so a later Reload builds the scene from the same ones.
    void Load(CourseSceneOptions o = {}) {
        world.RegisterScene(0, [o](World& w) { BuildCourseScene(w, o); });
        world.LoadSceneNow(0);
        // The controller's start runs in this frame; it draws the obstacle count and reads the
        // stored level, so tests that override either do so after Load.
        StepFrames(1);
        game = GameController::Instance.get();
        ASSERT_NE(game, nullptr);
    }
    // The load takes effect after this frame; the new scene's starts run in the next.
    void Reload() {
        SceneManager::LoadScene(0);
        StepFrames(2);
        game = GameController::Instance.get();
        ASSERT_NE(game, nullptr);
    }
    UIManager* ui() { return game->uIManager.get(); }
    // Counts the objects carrying a T, leaving out those already marked for destruction: a
    // duplicate that has asked to be removed may still be in the list.
    template <class T> int Live() {
        int n = 0;
        for (auto& g : world.objects())
            if (!g->destroyRequested() && g->GetComponent<T>()) ++n;
        return n;
    }
};

// ------------------------------------------------------------------ the course

class CourseLayout : public GameControllerTest, public ::testing::WithParamInterface<int> {};

TEST_P(CourseLayout, BlocksObstaclesAndTheEndWallFollowTheCount) {
    const int n = GetParam();
    // A load draws 6, 10, 14 or 18, which is 4n + 2 for n from 1 to 4; the suite runs the two
    // ends, 6 and 18.
    const int count = 4 * n + 2;
    Load();
    game->obstcalesCount = count; // the value Start drew for n
    // Emptied so that the lines StartGame writes begin at index 0, which the pairwise reading
    // below depends on.
    log().lines.clear();
    game->StartGame();

    Transform* road = world.Find("Road")->transform();
    // The scene's first block, count + 1 new blocks, then the end wall.
    ASSERT_EQ(road->childCount(), 1 + count + 1 + 1);
    // Child 0 is the block the scene came with, so new block k is child 1 + k. They stand 35 apart
    // along z: block 0 at 3, block 6 at 213.
    for (int k = 0; k <= count; ++k) {
        Transform* block = road->GetChild(1 + k);
        EXPECT_EQ(block->gameObject()->name, "RoadBlock(Clone)");
        ExpectNear(block->localPosition(), {0.5f, -0.25f, 3.0f + 35.0f * k},
                   "block " + std::to_string(k));
    }

    const auto& lines = log().lines;
    // Each placement logs two lines, the number drawn and then what was created, and the end wall
    // is the last placement. A count of 6 gives 14 lines and 7 list entries.
    ASSERT_EQ(lines.size(), size_t(2 * (count + 1)));
    ASSERT_EQ(game->obstcalesList.size(), size_t(count + 1));
    const std::string prefix = std::to_string(count) + " : ";
    for (int k = 0; k < count; ++k) {
        const std::string& r = lines[2 * k];
        ASSERT_TRUE(r == "0" || r == "1" || r == "2" || r == "3") << r;
        EXPECT_EQ(lines[2 * k + 1], "Obstcale Created : " + prefix + std::to_string(k));
        GameObject* obstacle = game->obstcalesList[k].get();
        ASSERT_NE(obstacle, nullptr);
        // The obstacle is checked against the draw logged for it, so the test needs no fixed
        // random sequence: 0 gives Obstacle1, while 1, 2 and 3 give Obstacle0.
        EXPECT_EQ(obstacle->name, r == "0" ? "Obstacle1(Clone)" : "Obstacle0(Clone)");
        // Obstacles stand at the root of the scene, whereas the end wall hangs under the road.
        EXPECT_EQ(obstacle->transform()->parent(), nullptr);
        ExpectNear(obstacle->transform()->position(),
                   kCourseMarkerPosition + Vector3{0, 0, float(kCourseObstacleSpacing * k)},
                   "obstacle " + std::to_string(k));
        EXPECT_NEAR(Yaw(obstacle->transform()), kCourseMarkerYaw, 1e-3);
    }
    // A number is drawn for the wall's place as well, but the same wall is expected whatever it
    // is, so only its range is checked.
    const std::string& lastR = lines[2 * count];
    EXPECT_TRUE(lastR.size() == 1 && lastR[0] >= '0' && lastR[0] <= '3') << lastR;
    EXPECT_EQ(lines.back(), "End Created : " + prefix + std::to_string(count));

    // The wall stands 188 beyond the last block, 1.05 lower, then half a marker unit down
    // (the marker's parent doubles its local y).
    GameObject* wall = game->obstcalesList.back().get();
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->name, "EndWallWin(Clone)");
    EXPECT_EQ(wall->transform()->parent(), road);
    EXPECT_EQ(road->GetChild(road->childCount() - 1), wall->transform());
    Vector3 lastBlock = road->GetChild(1 + count)->position();
    ExpectNear(wall->transform()->position(),
               lastBlock + Vector3{0, -1.05f - 0.5f * kCourseMarkerParentScaleY, 188}, "end wall");
    EXPECT_NEAR(Yaw(wall->transform()), kCourseMarkerYaw, 1e-3);
    EXPECT_NE(world.Find("Road/EndWallWin(Clone)/Finaloppoonent"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(N, CourseLayout, ::testing::Values(1, 4));

TEST_F(GameControllerTest, EveryLoadDrawsSixTenFourteenOrEighteenObstacles) {
    Load();
    std::set<int> seen;
    // Each reload draws afresh. At equal odds the chance that 40 draws miss one of the four values
    // is about 4 * 0.75^40, or 4e-5.
    for (int i = 0; i < 40; ++i) {
        seen.insert(game->obstcalesCount);
        Reload();
    }
    EXPECT_EQ(seen, (std::set<int>{6, 10, 14, 18}));
}

TEST_F(GameControllerTest, StartShowsTheStoredLevelAndResetsTheStage) {
    store().SetInt("Last_Level", 3);
    world.RegisterScene(0, [](World& w) { BuildCourseScene(w); });
    world.LoadSceneNow(0);
    // The scene is loaded without Load so that these values are in the wallet before the first
    // frame; the controller's start then has something to wipe.
    ScoreManager::Instance->AddStageMoney(12);
    ScoreManager::Instance->badActions = 9;
    // With 9 bad actions this brings the stars down to 1, so the 3 checked below is a real reset.
    ScoreManager::Instance->RemoveFromStars();
    StepFrames(1);
    game = GameController::Instance.get();
    EXPECT_EQ(game->GetCurrentLevel(), 3);
    EXPECT_THAT(ui()->currentLevelText->text, EndsWith("3"));
    EXPECT_EQ(ScoreManager::Instance->GetStageMoney(), 0);
    EXPECT_EQ(ScoreManager::Instance->badActions, 0);
    EXPECT_EQ(ScoreManager::Instance->GetCalculatedStars(), 3);
}

TEST_F(GameControllerTest, TheIntroHandsOverTheCameraAndStartsTheRunOneAndAHalfSecondsLater) {
    Load();
    int started = 0;
    game->onGameStarted.Subscribe([&] {
        ++started;
        // Checked inside the callback because subscribers must find the flags already set when the
        // event reaches them.
        EXPECT_TRUE(game->isGameStarted);
        EXPECT_FALSE(game->isGameOver);
    });
    game->StartGame();
    // No frame has passed since StartGame: the cameras change over in the call itself, and only
    // the start of the run waits.
    EXPECT_EQ(game->camIntro->priority, 0);
    EXPECT_FALSE(game->camIntro->gameObject()->activeSelf());
    EXPECT_EQ(game->camGameplay->priority, 10);
    EXPECT_TRUE(game->camGameplay->gameObject()->activeSelf());

    // 1.45 s stops just short of the 1.5 s wait and the next 0.1 s ends at 1.55, so the moment is
    // pinned from both sides.
    StepSeconds(1.45);
    EXPECT_FALSE(game->isGameStarted);
    EXPECT_EQ(started, 0);
    StepSeconds(0.1);
    EXPECT_TRUE(game->isGameStarted);
    EXPECT_EQ(started, 1);

    // Once started, a second StartGame lays out nothing.
    const int children = world.Find("Road")->transform()->childCount();
    game->StartGame();
    // Longer than the intro's 1.5 s, so a second start set off by this call would show in the
    // count.
    StepSeconds(2);
    EXPECT_EQ(world.Find("Road")->transform()->childCount(), children);
    EXPECT_EQ(started, 1);
}

TEST_F(GameControllerTest, TheFinalOpponentsTriggersSwitchSoExactlyOneIsActive) {
    Load();
    // The final opponent is part of the end wall, which StartGame creates, so it cannot be found
    // before this call.
    game->StartGame();
    Transform* fo = world.Find("Finaloppoonent")->transform();
    game->SwitchOpponentTriggers(true);
    EXPECT_TRUE(fo->GetChild(childorder::rider::kWinTrigger)->gameObject()->activeSelf());
    EXPECT_FALSE(fo->GetChild(childorder::rider::kLoseTrigger)->gameObject()->activeSelf());
    game->SwitchOpponentTriggers(false);
    EXPECT_FALSE(fo->GetChild(childorder::rider::kWinTrigger)->gameObject()->activeSelf());
    EXPECT_TRUE(fo->GetChild(childorder::rider::kLoseTrigger)->gameObject()->activeSelf());
}

// ------------------------------------------------------------------ game over

struct GameOverCase {
    // At half speed the sequence takes twice as many frames, which shows that its waits follow
    // game time. Without the death effect it has to run the same way.
    double timeScale;
    bool withDeathVfx;
};

class GameOverSequence : public GameControllerTest,
                         public ::testing::WithParamInterface<GameOverCase> {};

TEST_P(GameOverSequence, ShowsTheLostPanelTwoPointFourGameSecondsAfterTheWatchFiresOnce) {
    Load({.withDeathVfx = GetParam().withDeathVfx});
    GameObject* panel = ui()->gameOverLostPanel.get();
    ASSERT_FALSE(panel->activeSelf()) << "hidden at start";
    int panelShown = 0;
    // Counts each change to active, so a panel shown a second time is noticed even though it ends
    // in the same state.
    world.onActiveSelfChanged = [&](GameObject& g) {
        if (&g == panel && g.activeSelf()) ++panelShown;
    };
    int lost = 0;
    game->onGameOverLost.Subscribe([&] {
        ++lost;
        EXPECT_TRUE(game->isGameOver);
        EXPECT_TRUE(game->player->activeSelf()) << "raised before the player is hidden";
    });
    world.SetTimeScale(GetParam().timeScale);
    // Game time that one frame adds. At full speed 2.4 s is 144 frames, at half speed 288; adding
    // 0.5 before the cast rounds to the nearest frame.
    const double perFrame = GetParam().timeScale / 60.0;
    auto framesFor = [&](double gameSeconds) { return int(gameSeconds / perFrame + 0.5); };

    game->isGameOver = true;
    StepFrames(1); // the watch fires in this frame's update
    EXPECT_TRUE(game->CoroutineStarted);
    if (auto* fx = game->DeathVFx.get()) {
        EXPECT_EQ(fx->playCount(), 1);
    }
    EXPECT_EQ(lost, 0);

    StepFrames(1); // the zero wait takes a frame
    EXPECT_EQ(lost, 1);
    GameObject* doll = game->ragdoll.get();
    EXPECT_FALSE(game->player->activeSelf());
    EXPECT_TRUE(doll->activeSelf());
    EXPECT_EQ(doll->transform()->parent(), nullptr);
    EXPECT_NEAR(doll->GetComponent<Rigidbody>()->velocity.z, 25, 0.01);
    EXPECT_TRUE(doll->GetComponent<Animator>()->enabled());

    // Two frames are already spent, so this ends on frame 24 at full speed, 0.4 s in, with the
    // animator still on. Three more frames leave the wait room to finish and switch it off.
    StepFrames(framesFor(0.4) - 2);
    EXPECT_TRUE(doll->GetComponent<Animator>()->enabled());
    StepFrames(3);
    EXPECT_FALSE(doll->GetComponent<Animator>()->enabled());

    // Takes off the frames stepped so far, to land exactly on 2.4 s: 24 + 3 + 117 = 144 at full
    // speed.
    StepFrames(framesFor(2.4) - framesFor(0.4) - 3);
    EXPECT_FALSE(panel->activeSelf()) << "not before 2.4 s";
    StepFrames(3);
    EXPECT_TRUE(panel->activeSelf());

    // The flag stays set and is set again: no second sequence.
    game->isGameOver = true;
    // Even at half speed this covers at least 3 game seconds, enough for a second sequence to
    // reach its panel.
    StepSeconds(6);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(panelShown, 1);
    if (auto* fx = game->DeathVFx.get()) {
        EXPECT_EQ(fx->playCount(), 1);
    }
    // The hook refers to local variables of this test, so it must be gone before they are.
    world.onActiveSelfChanged = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Cases, GameOverSequence,
                         ::testing::Values(GameOverCase{1.0, true}, GameOverCase{0.5, true},
                                           GameOverCase{1.0, false}));

TEST_F(GameControllerTest, TheRagdollKeepsItsWorldPlaceWhenReleased) {
    Load();
    Vector3 before = game->ragdoll->transform()->position();
    game->isGameOver = true;
    StepFrames(2);
    Vector3 after = game->ragdoll->transform()->position();
    // One physics step at most has moved it along z.
    EXPECT_NEAR(after.x, before.x, 1e-4);
    EXPECT_NEAR(after.y, before.y, 1e-4);
    // The ragdoll is released at 25 units per second, so one frame of 1/60 s moves it about 0.417.
    EXPECT_NEAR(after.z, before.z, 25.0 / 60 + 1e-3);
}

// ------------------------------------------------------------------ levels

struct TrackLengthCase {
    int level, lo, hi;
};

class TrackLength : public GameControllerTest,
                    public ::testing::WithParamInterface<TrackLengthCase> {};

TEST_P(TrackLength, ByLevel) {
    Load();
    game->currentLevel = GetParam().level;
    int lo = 1000, hi = -1000;
    // The bounds start outside the expected ranges and close in on the lowest and highest draw,
    // both inclusive. In the widest range, 15 to 29, a given end is missed by 400 even draws with
    // a chance of (14/15)^400, about 1e-12.
    for (int i = 0; i < 400; ++i) {
        int v = game->GetTrackLength();
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_EQ(lo, GetParam().lo);
    EXPECT_EQ(hi, GetParam().hi);
}

// The rows sit on both sides of each change: 3 and 4, 10 and 11, 34 and 35, 49 and 50. Level 1
// alone gives 5, while zero and negative levels give 8 like levels 2 and 3.
INSTANTIATE_TEST_SUITE_P(Table, TrackLength,
                         ::testing::Values(TrackLengthCase{1, 5, 5}, TrackLengthCase{2, 8, 8},
                                           TrackLengthCase{3, 8, 8}, TrackLengthCase{0, 8, 8},
                                           TrackLengthCase{-3, 8, 8}, TrackLengthCase{4, 8, 11},
                                           TrackLengthCase{10, 8, 11}, TrackLengthCase{11, 10, 15},
                                           TrackLengthCase{34, 10, 15}, TrackLengthCase{35, 12, 19},
                                           TrackLengthCase{49, 12, 19}, TrackLengthCase{50, 15, 29},
                                           TrackLengthCase{400, 15, 29}));

TEST_F(GameControllerTest, NextLevelShowsStoresAndAnnouncesTheNewLevel) {
    store().SetInt("Last_Level", 7);
    Load();
    ASSERT_EQ(game->GetCurrentLevel(), 7);
    // Drops whatever the load published, so the list must hold just the one event sent by
    // NextLevel.
    rec.publisher->events.clear();
    game->NextLevel();
    EXPECT_EQ(game->GetCurrentLevel(), 8);
    EXPECT_EQ(store().GetInt("Last_Level"), 8);
    EXPECT_THAT(ui()->currentLevelText->text, EndsWith("8"));
    EXPECT_THAT(rec.publisher->events, ElementsAre(PublisherEvent::Started(8)));
}

TEST_F(GameControllerTest, AFreshStoreStartsAtLevelOneAndTheNextLevelSurvivesAReload) {
    Load();
    EXPECT_EQ(game->GetCurrentLevel(), 1);
    game->NextLevel();
    Reload();
    EXPECT_EQ(game->GetCurrentLevel(), 2);
    Reload(); // a retry keeps the level
    EXPECT_EQ(game->GetCurrentLevel(), 2);
}

// ------------------------------------------------------------------ singletons

TEST_F(GameControllerTest, AReloadedSceneHasANewControllerAndTheFirstWalletAndSoundManager) {
    Load();
    // Kept as an id because it can still be looked up once the object is gone, and then resolves
    // to null; a pointer would dangle.
    const ObjectId first = game->id();
    ScoreManager* wallet = ScoreManager::Instance.get();
    SoundManager* sound = SoundManager::Instance.get();
    // Marks the first controller, so a flag carried over into the next scene would be seen.
    game->isGameStarted = true;
    for (int i = 0; i < 2; ++i) {
        Reload();
        EXPECT_NE(GameController::Instance.id(), first);
        EXPECT_EQ(Object::Resolve(first), nullptr) << "the first scene's controller is gone";
        EXPECT_FALSE(game->isGameStarted) << "the new controller starts afresh";
        EXPECT_EQ(ScoreManager::Instance.get(), wallet);
        EXPECT_EQ(SoundManager::Instance.get(), sound);
        EXPECT_EQ(Live<GameController>(), 1);
        EXPECT_EQ(Live<ScoreManager>(), 1);
        EXPECT_EQ(Live<SoundManager>(), 1);
    }
    StepFrames(1);
    EXPECT_NE(world.Find("ScoreManager"), nullptr);
}

TEST_F(GameControllerTest, ASecondControllerInTheSceneRemovesItself) {
    world.RegisterScene(0, [](World& w) {
        w.BeginBuild();
        BuildCourseScene(w);
        auto* extra = w.CreateObject("ExtraController")->AddComponent<GameController>();
        extra->currentLevel = 99;
        w.EndBuild();
    });
    store().SetInt("Last_Level", 4);
    world.LoadSceneNow(0);
    // No frame has run yet: the first controller is the instance as soon as the scene is loaded,
    // and the extra one is gone a frame later.
    GameController* first = world.Find("GameController")->GetComponent<GameController>();
    EXPECT_EQ(GameController::Instance.get(), first);
    StepFrames(1);
    EXPECT_EQ(world.Find("ExtraController"), nullptr);
    EXPECT_EQ(GameController::Instance.get(), first);
    EXPECT_EQ(first->GetCurrentLevel(), 4);
    EXPECT_EQ(Live<GameController>(), 1);
}

// ------------------------------------------------------------------ the event hub

TEST_F(GameControllerTest, TheLatestEventHubIsCurrentAndCallsItsSubscribersInOrder) {
    // A hub becomes current as soon as it is added; this test steps no frame at all.
    auto* a = world.CreateObject("EventsA")->AddComponent<GameEvents>();
    EXPECT_EQ(GameEvents::current.get(), a);
    a->GameStarted(); // nobody listens: nothing happens
    auto* b = world.CreateObject("EventsB")->AddComponent<GameEvents>();
    EXPECT_EQ(GameEvents::current.get(), b);
    std::vector<int> calls;
    // 1 and 2 show the order of subscribing within one event; 3 comes last because its event is
    // raised second.
    b->onExsitDominosPuzzle.Subscribe([&] { calls.push_back(1); });
    b->onExsitDominosPuzzle.Subscribe([&] { calls.push_back(2); });
    b->onGameStarted.Subscribe([&] { calls.push_back(3); });
    b->ExsitDominosPuzzle();
    b->GameStarted();
    EXPECT_THAT(calls, ElementsAre(1, 2, 3));
}

} // namespace
} // namespace ty::test
