// What the screens add on the built scene, display only: the first level's hand over what to
// tap until the first throw, the mark of a tap that meets nothing, the counter counting up
// as the claimed coins land, the curtain between levels, and the look of each level.
#include "content/Road.h"
#include "game/flow/ScoreManager.h"
#include "game/ui/MissMark.h"
#include "game/ui/MoneyCountUp.h"
#include "game/ui/ThrowHint.h"
#include "platform/SaveStore.h"
#include "platform/Services.h"
#include "platform/camera/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/content/PlayedScene.h"

#include <set>

namespace ty::test {
namespace {

class TeachingScreensTest : public PlayedSceneTest {
  protected:
    ThrowHint& Hint() { return *world.Find("throwHint")->GetComponent<ThrowHint>(); }
    float HandAlpha() { return Hint().hand->color.a; }
    float MissAlpha() { return world.Find("missMark")->GetComponent<Image>()->color.a; }
    float CurtainAlpha() { return world.Find("levelCurtain")->GetComponent<CanvasGroup>()->alpha; }
    void TapAt(Vector3 worldPoint) {
        const Vector3 s = Camera::main()->WorldToScreenPoint(worldPoint);
        PressAt(world, s.x, s.y);
    }
};

TEST_F(TeachingScreensTest, TheHandPointsAtTheFirstObstacleInTheLaneUntilTheFirstThrow) {
    Frames(30);
    EXPECT_EQ(HandAlpha(), 0.0f) << "not on the title";
    StartRun();
    ASSERT_TRUE(RunUntil([&] { return Hint().isPointing; }, 30));
    Frames(20);
    EXPECT_EQ(HandAlpha(), 1.0f);
    const Vector3 at = Hint().pointedAt;
    const Vector3 rider = world.Find("Player")->transform()->position();
    EXPECT_LT(std::abs(at.x - rider.x), 1.0f) << "in the player's lane";
    EXPECT_GT(at.z, rider.z);
    // Tapping where it points throws, and the lesson is over.
    TapAt(at);
    Frames(2);
    EXPECT_TRUE(Hint().isDone);
    Frames(30);
    EXPECT_EQ(HandAlpha(), 0.0f);
    EXPECT_FALSE(Hint().isPointing);
}

TEST_F(TeachingScreensTest, ATapThatMeetsNothingShowsTheMissMarkAndAThrowDoesNot) {
    StartRun();
    Frames(10);
    PressAt(world, 540, 1800); // the sky
    Frames(2);
    EXPECT_GT(MissAlpha(), 0.5f);
    Frames(60);
    EXPECT_EQ(MissAlpha(), 0.0f) << "it fades";
    ASSERT_TRUE(RunUntil([&] { return Hint().isPointing; }, 30));
    TapAt(Hint().pointedAt);
    Frames(2);
    EXPECT_EQ(MissAlpha(), 0.0f);
}

TEST_F(TeachingScreensTest, TheCounterCountsUpAsTheCoinsLand) {
    Frames(1);
    EXPECT_GT(CurtainAlpha(), 0.9f) << "the scene opens from the curtain";
    Frames(40);
    EXPECT_EQ(CurtainAlpha(), 0.0f);
    ScoreManager::Instance->currentStageMoney = 40; // after the controller's start-up reset
    Ui().AddWheelScoreWithoutAds();
    auto* count = world.Find("moneyCountUp")->GetComponent<MoneyCountUp>();
    Text* shown = world.Find("moneyCountUp")->GetComponent<Text>();
    EXPECT_TRUE(count->isCounting());
    EXPECT_EQ(shown->text, "40 ") << "from what the counter showed";
    std::vector<std::string> steps{shown->text};
    const int loads = world.sceneLoads();
    for (int i = 0; i < 160 && world.sceneLoads() == loads; ++i) {
        Frame();
        if (steps.back() != shown->text) steps.push_back(shown->text);
    }
    EXPECT_GT(steps.size(), 4u) << "a step per coin, not one jump";
    EXPECT_EQ(steps.back(), "80 ") << "what the money label is given before the reload";
}

TEST_F(TeachingScreensTest, TheCurtainClosesBeforeTheReloadWithoutDelayingIt) {
    Frames(1);
    ScoreManager::Instance->currentStageMoney = 10;
    Ui().AddWheelScoreWithoutAds();
    // The reload comes 2.75 s after the claim, as without the curtain.
    Frames(164);
    EXPECT_GT(CurtainAlpha(), 0.8f);
    EXPECT_EQ(Game().GetCurrentLevel(), 1);
    Frames(2);
    EXPECT_EQ(GameController::Instance->GetCurrentLevel(), 2);
}

// Sky, light, ground and props (their colours) by level: level 6 looks like no level before.
TEST_F(TeachingScreensTest, EachLevelOfSixHasALookOfItsOwn) {
    std::vector<std::pair<Vector3, Vector3>> skies; // top, horizon
    std::set<std::set<std::string>> propKinds;      // the parts of each look's props
    for (int level = 1; level <= 6; ++level) {
        world.services().Get<KeyValueStore>().SetInt("Last_Level", level);
        world.LoadSceneNow(0);
        Frames(1);
        ASSERT_EQ(Game().GetCurrentLevel(), level);
        Environment* env = Environment::Of(world);
        ASSERT_NE(env, nullptr);
        for (const auto& [top, horizon] : skies)
            EXPECT_GT(glm::length(env->skyTop - top) + glm::length(env->skyHorizon - horizon), 0.1f)
                << "level " << level;
        EXPECT_EQ(env->recolour.empty(), level == 1) << "props and ground repainted";
        skies.emplace_back(env->skyTop, env->skyHorizon);
        // A road block laid at this level carries this look's props, meshes only.
        GameObject* block = Instantiate(content::RoadBlockPrefab());
        Transform* props = block->transform()->Find("LevelProps");
        ASSERT_NE(props, nullptr);
        EXPECT_EQ(props->gameObject()->GetComponentsInChildren<Collider>(true).size(), 0u);
        std::set<std::string> kinds; // what each part is and is painted with
        for (MeshRenderer* part : props->gameObject()->GetComponentsInChildren<MeshRenderer>())
            kinds.insert(part->mesh.get() + "/" + part->MaterialAt(0)->name);
        EXPECT_TRUE(propKinds.insert(kinds).second) << "level " << level;
    }
}

} // namespace
} // namespace ty::test
