/*
 * Checks the end panels, the level label and the haptics switch. Tests call Load() themselves, as
 * the table-driven ones need a new scene for each row.
 */
#include "tests/game/ui/UiSceneTest.h"

#include <gmock/gmock.h>

namespace ty::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

class PanelsTest : public UiSceneTest {};

// The streak display is opened first so that there is something to hide. Its own events are
// cleared, so the finish event must be the only one, and its flag tells a win from a loss.
TEST_F(PanelsTest, EachPanelHidesThePlayScreenWhateverTheDuelLeftVisible) {
    struct Case {
        const char* name;
        void (UIManager::*show)();
        bool complete;
        bool lostShown, wonShown;
    };
    for (Case c : {Case{"lost", &UIManager::ShowGameOverPanel, false, true, false},
                   Case{"won", &UIManager::ShowGameWonPanel, true, false, true}}) {
        SCOPED_TRACE(c.name);
        Load();
        ui()->ShowStreakUI();
        events().clear();
        (ui()->*c.show)();
        EXPECT_THAT(events(), ElementsAre(PublisherEvent::Finished(c.complete, 0)));
        for (GameObject* hidden : {ui()->AllStartsUI.get(), ui()->currentLevelText->gameObject(),
                                   ui()->progressImage->gameObject(), ui()->progressHolder.get(),
                                   ui()->streakIcon.get(), ui()->handIcon.get()})
            EXPECT_FALSE(hidden->activeSelf()) << hidden->name;
        EXPECT_EQ(ui()->streakText->text, "");
        EXPECT_EQ(ui()->gameOverLostPanel->activeSelf(), c.lostShown);
        EXPECT_EQ(ui()->gameOverWonPanel->activeSelf(), c.wonShown);
    }
}

TEST_F(PanelsTest, LevelLabelAndItsLogLine) {
    Load();
    ui()->UpadteCurrentLevelText(12);
    EXPECT_EQ(ui()->currentLevelText->text, "Level 12");
    EXPECT_EQ(log().lines.back(), "Now Level : 12");
}

// A missing key counts as on, and so does a non-zero number such as 5; only the row with 0 is off.
TEST_F(PanelsTest, HapticsFollowTheVibrationSwitch) {
    struct Case {
        const char* stored; // nullptr: key absent
        bool plays;
    };
    for (Case c : {Case{nullptr, true}, Case{"0", false}, Case{"5", true}}) {
        SCOPED_TRACE(c.stored ? c.stored : "absent");
        Load(); // start-up writes the key as 1 when absent
        if (c.stored)
            store().SetInt("IsVibrationOn", std::stoi(c.stored));
        else
            store().values.erase("IsVibrationOn");
        log().lines.clear();
        // With the switch off, each of the two calls logs its own line, so two are expected.
        ui()->VibrateSuccessHaptics();
        ui()->VibrateFailureHaptics();
        EXPECT_EQ(ui()->IsVibrationOn(), c.plays);
        EXPECT_EQ(ui()->successHapticsFeedback->playCount(), c.plays ? 1 : 0);
        EXPECT_EQ(ui()->failureHapticsFeedback->playCount(), c.plays ? 1 : 0);
        if (c.plays)
            EXPECT_THAT(log().lines, Not(Contains("Haptics Disabled")));
        else
            EXPECT_THAT(log().lines, ElementsAre("Haptics Disabled", "Haptics Disabled"));
    }
}

} // namespace
} // namespace ty::test
