// Work the built scene spares for what nobody can see: what it leaves undone while an element
// is hidden is done by the time the element shows.
#include "game/ui/LuckWheelBands.h"
#include "platform/Time.h"
#include "platform/ui/RectTransform.h"
#include "tests/content/PlayedScene.h"

#include <cstring>

namespace ty::test {
namespace {

class HiddenUiTest : public PlayedSceneTest {};

// Shows the won panel from an update that runs after the UI manager's, as the duel's
// routine does: the wheel's own update has already passed in that frame.
class ShowWonAfterTheWheel : public Component {
  public:
    bool armed = false;
    void Update() override {
        if (armed) GameController::Instance->uIManager->ShowGameWonPanel();
        armed = false;
    }
};

TEST_F(HiddenUiTest, TheWheelsPointerHoldsTheSweepsTurnInTheFrameThePanelShows) {
    Transform* pointer = Ui().luckWheelController->transform();
    auto expected = [&] {
        const float angle = LuckWheelSweepAngle(Time::time(), Ui().minWheelRotation,
                                                Ui().maxWheelRotation, Ui().WheelSpeed);
        return EulerDegrees({0, 0, angle});
    };
    auto* shower = world.CreateObject("Shower")->AddComponent<ShowWonAfterTheWheel>();
    StartRun();
    Frames(37); // a turn well inside the sweep, away from its ends
    ASSERT_FALSE(pointer->gameObject()->activeInHierarchy());
    shower->armed = true;
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        ASSERT_TRUE(pointer->gameObject()->activeInHierarchy());
        const Quaternion want = expected();
        EXPECT_EQ(std::memcmp(&pointer->localRotation(), &want, sizeof want), 0)
            << "frame " << frame << " after the show";
    }
}

TEST_F(HiddenUiTest, TapToStartStopsPulsingOnceHiddenAndPulsesAgainAfterALoad) {
    auto scaleMoves = [this](int frames) {
        const Vector3 first = Ui().tapToStart->transform()->localScale();
        for (int i = 0; i < frames; ++i) {
            Frame();
            if (Ui().tapToStart->transform()->localScale() != first) return true;
        }
        return false;
    };
    EXPECT_TRUE(scaleMoves(20));
    StartRun();
    ASSERT_FALSE(Ui().tapToStart->activeSelf());
    EXPECT_FALSE(scaleMoves(90));
    world.LoadSceneNow(0);
    EXPECT_TRUE(scaleMoves(20));
}

} // namespace
} // namespace ty::test
