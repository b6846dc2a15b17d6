// The start screen's line while progress is not being kept, on the scene content builds.
#include "content/GameContent.h"
#include "game/flow/GameController.h"
#include "game/ui/UIManager.h"
#include "platform/Log.h"
#include "platform/SaveStore.h"
#include "platform/ui/Text.h"
#include "tests/support/WorldFixture.h"

namespace ty::test {
namespace {

class NotSavingStore : public MemoryStore {
  public:
    std::string Notice() const override { return "Another game is saving: progress not kept"; }
};

TEST(SaveNoticeTest, TheTitleSaysSoWhileProgressIsNotKeptAndIsQuietOtherwise) {
    for (bool saving : {true, false}) {
        World world;
        world.services().Provide<LogSink>(std::make_unique<DiscardLog>());
        if (!saving) world.services().Provide<KeyValueStore>(std::make_unique<NotSavingStore>());
        InstallGameContent(world);
        world.LoadSceneNow(0);
        world.Step(1.0 / 60);
        GameObject* notice = world.Find("saveNotice");
        if (saving) {
            EXPECT_EQ(notice, nullptr);
            continue;
        }
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(notice->activeInHierarchy());
        EXPECT_EQ(world.Find("saveNoticeText")->GetComponent<Text>()->text,
                  "Another game is saving: progress not kept");
        // It belongs to the start screen and leaves with it.
        GameController::Instance->uIManager->TapToStartClicked();
        world.Step(1.0 / 60);
        EXPECT_FALSE(notice->activeInHierarchy());
    }
}

} // namespace
} // namespace ty::test
