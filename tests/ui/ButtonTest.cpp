/*
 * Taps the screen and checks which button's action runs, which object ends up selected and what
 * game code still sees of the press. A test builds its controls under a canvas, calls Tap and then
 * StepFrames, and reads the results after that. Buttons from AddButton leave their name in the
 * fixture's clicks list unless a test puts its own action in onClick. Controls are placed in
 * canvas units from the centre, while taps are in screen pixels with (270, 480) in the middle.
 */
#include "platform/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "tests/ui/UiFixture.h"

#include <gmock/gmock.h>

namespace ty::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Records whether game code saw this frame's press.
class PressProbe : public Component {
  public:
    int presses = 0;
    // Adds at most one per Update, however many taps came before it, so a test that counts presses
    // has to step a frame after each tap.
    void Update() override { presses += Input::GetPointerDown() ? 1 : 0; }
};

using ButtonTest = UiTest;

// Two overlapping buttons; "Top" is the later sibling, so it is drawn (and hit) above.
TEST_F(ButtonTest, APressGoesToTheTopmostLiveButton) {
    struct Case {
        const char* name;
        std::function<void(Button& top)> change;
        std::vector<std::string> clicks;
        const char* selected; // null: nothing selected
    };
    const Case cases[] = {
        {"top wins", [](Button&) {}, {"Top"}, "Top"},
        {"disabled top is skipped",
         [](Button& b) {
             b.SetEnabled(false);
             // Switching off the Button alone is not enough to let the press through, as the next
             // case shows: an enabled Image still stops it.
             b.GetComponent<Image>()->SetEnabled(false);
         },
         {"Bottom"},
         "Bottom"},
        {"a disabled button's own image still takes the press",
         [](Button& b) { b.SetEnabled(false); },
         {},
         nullptr},
        {"inactive top is skipped",
         [](Button& b) { b.gameObject()->SetActive(false); },
         {"Bottom"},
         "Bottom"},
        {"greyed-out top takes the press and does nothing",
         [](Button& b) { b.interactable = false; },
         {},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        Button* bottom = AddButton("Bottom", canvas(), {0, 0}, {400, 400});
        // At half a pixel per unit, Bottom covers x 170 to 370 and Top 220 to 420, so the tap at x
        // 270 lies on both and only the drawing order decides.
        Button* top = AddButton("Top", canvas(), {100, 0}, {400, 400});
        c.change(*top);
        Tap(270, 480);
        StepFrames(1);
        EXPECT_EQ(clicks, c.clicks);
        GameObject* sel = EventSystem::currentSelectedGameObject();
        // With nothing selected, the "(none)" fallback gives a readable mismatch instead of
        // reading a name through a null pointer.
        if (c.selected)
            EXPECT_EQ(sel ? sel->name : "(none)", c.selected);
        else
            EXPECT_EQ(sel, nullptr);
        world.Destroy(bottom->gameObject());
        world.Destroy(top->gameObject());
        StepFrames(1);
    }
}

TEST_F(ButtonTest, APressOutsideEveryControlClicksNothingButReachesTheGame) {
    AddButton("Play", canvas(), {0, 0}, {200, 100});
    auto* probe = world.CreateObject("Thrower")->AddComponent<PressProbe>();
    Tap(270, 480); // on Play
    StepFrames(1);
    Tap(10, 10); // empty screen
    StepFrames(1);
    EXPECT_THAT(clicks, ElementsAre("Play"));
    EXPECT_EQ(probe->presses, 2); // a press on a control is a press for the game too
    // The first tap selected Play, so null here means that the tap on empty screen cleared the
    // selection.
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
}

TEST_F(ButtonTest, TheSelectedObjectIsThePressedButtonDuringAndAfterItsAction) {
    Button* play = AddButton("Play", canvas(), {0, 0}, {200, 100});
    GameObject* seen = nullptr;
    // Replaces the action that AddButton set, so this press is seen through the local variable and
    // not through clicks.
    play->onClick = [&] { seen = EventSystem::currentSelectedGameObject(); };
    Tap(270, 480);
    // The extra frames check that the selection lasts when no new press comes.
    StepFrames(3);
    EXPECT_EQ(seen, play->gameObject());
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), play->gameObject());
    // Destroying the selected object must reset the selection to null, or callers would be handed
    // a pointer to an object that is gone.
    world.Destroy(play->gameObject());
    StepFrames(1);
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
}

TEST_F(ButtonTest, ALabelPassesThePressToItsButtonAndAPanelBlocksWhatLiesBelow) {
    Button* play = AddButton("Play", canvas(), {0, -400}, {400, 200});
    RectTransform* label = AddRect("Label", play->transform(), {0, 0}, {300, 100});
    label->gameObject()->AddComponent<Text>()->text = "Play";
    // Play's centre is 400 units below the middle, so 480 - 200 = 280 in pixels; the tap lands on
    // the label and the button behind it.
    Tap(270, 280);
    StepFrames(1);
    EXPECT_THAT(clicks, ElementsAre("Play"));

    // A full-screen panel drawn above, like the settings panel over the start screen.
    RectTransform* panel = AddRect("Panel", canvas(), {0, 0}, {0, 0});
    // Anchors at opposite corners with a size of zero make the panel exactly as large as the
    // canvas.
    panel->SetAnchorMin({0, 0});
    panel->SetAnchorMax({1, 1});
    Image* backdrop = panel->gameObject()->AddComponent<Image>();
    Tap(270, 280);
    StepFrames(1);
    // Still the one click from before: the panel's Image took the second press although it has no
    // Button.
    EXPECT_THAT(clicks, ElementsAre("Play"));

    backdrop->raycastTarget = false;
    Tap(270, 280);
    StepFrames(1);
    EXPECT_THAT(clicks, ElementsAre("Play", "Play"));
}

TEST_F(ButtonTest, HigherSortingCanvasesAreOnTop) {
    GameObject* overlay = world.CreateObject("Overlay");
    overlay->AddComponent<Canvas>()->sortingOrder = 5;
    AddButton("Overlay button", overlay->transform(), {0, 0}, {200, 200});
    AddButton("Base button", canvas(), {0, 0}, {200, 200}); // later, but on the lower canvas
    Tap(270, 480);
    StepFrames(1);
    EXPECT_THAT(clicks, ElementsAre("Overlay button"));
}

TEST_F(ButtonTest, AnActionThatDestroysOrHidesItsButtonIsSafe) {
    Button* start = AddButton("Start", canvas(), {0, 0}, {200, 200});
    start->onClick = [this, start] {
        clicks.push_back("Start");
        start->gameObject()->SetActive(false);
        world.Destroy(start->gameObject());
    };
    Tap(270, 480);
    // Made before any frame has run, so this tap is already waiting when the first one's action
    // hides and destroys the button.
    Tap(270, 480);
    StepFrames(2);
    Tap(270, 480);
    StepFrames(1);
    EXPECT_THAT(clicks, ElementsAre("Start"));
}

TEST_F(ButtonTest, AnActionStaysForTheNextPressUnlessItSetsANewOne) {
    Button* play = AddButton("Play", canvas(), {0, 0}, {200, 200});
    play->onClick = [this, play] {
        clicks.push_back("first");
        // Assigning onClick replaces the very action that is running, so it comes last and nothing
        // captured is used after it. The new action never replaces itself, hence "second" for both
        // later taps.
        play->onClick = [this] { clicks.push_back("second"); };
    };
    for (int i = 0; i < 3; ++i) {
        Tap(270, 480);
        StepFrames(2);
    }
    EXPECT_THAT(clicks, ElementsAre("first", "second", "second"));
}

} // namespace
} // namespace ty::test
