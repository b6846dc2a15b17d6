/*
 * Checks what the UI scene does at its start and when the start, retry, menu and close controls
 * are pressed. Starting the scene already sends a publisher event, so tests of later events clear
 * the list after Load(). A press only requests a reload, which shows in the load count once frames
 * have been stepped.
 */
#include "tests/game/ui/UiSceneTest.h"

#include "platform/ui/EventSystem.h"

#include <gmock/gmock.h>

namespace ty::test {
namespace {

using ::testing::ElementsAre;

class StartTest : public UiSceneTest {};

TEST_F(StartTest, SceneStartHidesTheLostPanelAndWritesThePlainTotal) {
    world.services().Get<KeyValueStore>().SetString("score", "1234");
    Load();
    EXPECT_THAT(events(), ElementsAre(PublisherEvent::Finished(false, 0)));
    EXPECT_FALSE(ui()->gameOverLostPanel->activeSelf());
    EXPECT_EQ(ui()->money->text, "1234");
}

TEST_F(StartTest, TapToStartShowsTheMetersAndNotifiesOnce) {
    Load();
    // Drops the Finished(false, 0) that the scene start has just sent.
    events().clear();
    ui()->TapToStartClicked();
    EXPECT_FALSE(ui()->tapToStart->activeSelf());
    EXPECT_FALSE(ui()->rateButton->activeSelf());
    EXPECT_FALSE(ui()->Settings->activeSelf());
    EXPECT_TRUE(ui()->BrainScaleGO->activeSelf());
    EXPECT_TRUE(ui()->OpponentBrainScaleGO->activeSelf());
    EXPECT_THAT(events(), ElementsAre(PublisherEvent::Finished(true, 0)));
}

TEST_F(StartTest, RetryReloadsWithoutTouchingTheTimeScaleAndMainMenuRestoresIt) {
    struct Case {
        const char* name;
        void (UIManager::*press)();
        std::vector<PublisherEvent> sent; // by the press, then by the reloaded scene's start
        double timeScale;
    };
    // Both presses send the same events, so the time scale tells them apart: retry leaves the 0.5
    // set below, the menu puts back 1.0.
    const auto lost = PublisherEvent::Finished(false, 0);
    for (const Case& c : {Case{"retry", &UIManager::Retry, {lost, lost}, 0.5},
                          Case{"menu", &UIManager::GoToMainMenu, {lost, lost}, 1.0}}) {
        SCOPED_TRACE(c.name);
        Load();
        const int loads = world.sceneLoads();
        world.SetTimeScale(0.5);
        events().clear();
        (ui()->*c.press)();
        EXPECT_EQ(world.sceneLoads(), loads); // after the frame
        // The reload follows the first frame; the second runs the new scene's start, which sends
        // the second event.
        StepFrames(2);
        EXPECT_EQ(world.sceneLoads(), loads + 1);
        EXPECT_EQ(events(), c.sent);
        EXPECT_EQ(world.clock().timeScale, c.timeScale);
    }
}

TEST_F(StartTest, HideClickedUiHidesThePressedControlsParent) {
    Load();
    GameObject* panel = ui()->gameOverLostPanel.get();
    panel->SetActive(true);
    // Made a child of the panel because the handler receives no argument: what gets hidden follows
    // from the pressed button's parent.
    auto* close = world.CreateObject("Close", panel->transform())->AddComponent<Button>();
    UIManager* manager = ui();
    close->onClick = [manager] { manager->HideClickedUI(); };
    close->Click();
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), close->gameObject());
    EXPECT_FALSE(panel->activeSelf());
}

} // namespace
} // namespace ty::test
