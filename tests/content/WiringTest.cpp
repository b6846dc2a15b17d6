// The wiring check on the scene and the templates content builds: silent when everything
// is in place, one line naming component, field and object when a reference is missing or
// dead, and a game that plays on without it.
#include "content/Wiring.h"
#include "app/AutoPlayer.h"
#include "content/EndWall.h"
#include "content/GameContent.h"
#include "content/Obstacles.h"
#include "content/Riders.h"
#include "content/Road.h"
#include "game/flow/GameController.h"
#include "game/level/LevelGenerator.h"
#include "game/rider/CharacterControl.h"
#include "game/throwing/Glass.h"
#include "game/ui/UIManager.h"
#include "tests/support/WorldFixture.h"

#include <gmock/gmock.h>

namespace ty::test {
namespace {

using content::CheckSceneWiring;
using content::CheckWiring;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each test starts from the built scene already loaded on a 1080 by 1920 screen, so a test only
// has to break one reference, or none, and then read what was logged.
class WiringTest : public WorldTest {
  protected:
    void SetUp() override {
        world.screen() = {1080, 1920};
        InstallGameContent(world);
        world.LoadSceneNow(0);
    }
    std::vector<std::string> WiringLines() {
        std::vector<std::string> out;
        // rfind with position 0 matches only at the start of a line, so other log output is
        // ignored. The log's order is kept, which the ElementsAre checks rely on.
        for (const std::string& line : log().lines)
            if (line.rfind("Wiring: ", 0) == 0) out.push_back(line);
        return out;
    }
    CharacterControl* Player() { return Find("Player")->GetComponent<CharacterControl>(); }

    // Plays with the built-in winner until the won panel shows or `seconds` have passed.
    bool PlayToTheWonPanel(double seconds) {
        auto winner = MakeAutoPlayer(Autoplay::Win);
        PointerPacer& pacer = world.services().Get<PressQueue>().pacer;
        // The limit counts simulated time at 60 frames a second, not wall time: 120 seconds allows
        // 7200 frames.
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (GameController::Instance->uIManager->gameOverWonPanel->activeSelf()) return true;
            winner->BeforeFrame(world);
            // Releasing into the input has to come before the step, so that a press let go now is
            // there for the frame the world runs next.
            pacer.Release(world.input());
            world.Step(kFrame);
        }
        return false;
    }
};

TEST_F(WiringTest, TheBuiltSceneAndEveryCopyOfATemplateAreComplete) {
    EXPECT_EQ(CheckSceneWiring(world), 0);
    LevelGenerator* tracks = Find("LevelGenerator")->GetComponent<LevelGenerator>();
    const Prefab* templates[] = {&content::OpponentPrefab(),  &content::EndWallPrefab(),
                                 &content::GlassGatePrefab(), &content::TargetGatePrefab(),
                                 &content::RoadBlockPrefab(), &content::ThrowablePrefab(),
                                 &content::ShieldPrefab(),    tracks->Track1,
                                 tracks->Track2_90C,          tracks->TrackEnd};
    for (const Prefab* prefab : templates) {
        GameObject* copy = Instantiate(*prefab);
        EXPECT_EQ(CheckWiring(*copy), 0) << prefab->name;
    }
    // Read after the loop, so that a line logged by the scene check or by making any of the copies
    // fails the test too.
    EXPECT_THAT(WiringLines(), IsEmpty());
    // The loop leaves its copies alive, so the end wall's copy still exists when the id is looked
    // up.
    EXPECT_NE(Object::Resolve(Player()->WeddingCutScene.id()), nullptr)
        << "the end wall's copy hands the player its cut-scene";
}

TEST_F(WiringTest, AMissingReferenceIsOneLineAndTheRunPlaysOn) {
    Player()->vcamEnd = nullptr;
    EXPECT_EQ(CheckSceneWiring(world), 1);
    // ElementsAre compares the whole list, so a second wiring line would fail this as surely as a
    // wrong one.
    EXPECT_THAT(WiringLines(),
                ElementsAre("Wiring: CharacterControl.vcamEnd of \"Player\" is missing"));

    EXPECT_TRUE(PlayToTheWonPanel(120)); // through the duel, which moves that view
}

TEST_F(WiringTest, ADeadReferenceIsNamedAsDead) {
    UIManager* ui = GameController::Instance->uIManager.get();
    // Only the icon is destroyed and the field is not cleared, which is what separates a dead
    // reference from a missing one. The frame stepped next lets the destruction take effect before
    // the check.
    Destroy(ui->streakIcon.get());
    StepFrames(1);
    EXPECT_EQ(CheckSceneWiring(world), 1);
    EXPECT_THAT(WiringLines(), ElementsAre("Wiring: UIManager.streakIcon of \"Canvas\" is dead"));
}

TEST_F(WiringTest, ACopyIsCheckedAsItIsMade) {
    const Prefab broken = content::CheckedPrefab("BrokenPane", [](World& w) {
        GameObject* pane = w.CreateObject("BrokenPane");
        pane->AddComponent<Glass>(); // neither the pane nor its pieces
        return pane;
    });
    // Nothing here calls the check directly: making the copy is enough to log one line for each of
    // the two unset fields, in this order.
    Instantiate(broken);
    EXPECT_THAT(WiringLines(),
                ElementsAre("Wiring: Glass.glass of \"BrokenPane\" is missing",
                            "Wiring: Glass.glassParts of \"BrokenPane\" is missing"));
}

} // namespace
} // namespace ty::test
