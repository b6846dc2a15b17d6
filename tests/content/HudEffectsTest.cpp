// The HUD's shakes and pulses on the built scene: stacked on each other as play stacks them,
// every element stays within the amplitudes of the effects it is running and is back at its
// rest value once they have ended.
#include "game/ui/UIManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/content/PlayedScene.h"

#include <cmath>
#include <deque>
#include <map>

namespace ty::test {
namespace {

class HudEffectsTest : public PlayedSceneTest {
  protected:
    // The scene's own scales, read before the first frame starts any pulse.
    HudEffectsTest() {
        for (const auto& o : world.objects())
            if (o->GetComponent<RectTransform>()) restScale[o.get()] = o->transform()->localScale();
    }

    static float Farthest(Vector3 a, Vector3 b) {
        return std::max({std::abs(a.x - b.x), std::abs(a.y - b.y), std::abs(a.z - b.z)});
    }
    // Every UI element's scale is within `punches` of its rest (zero for the others), and the
    // brain scale's holder within `shake` of its rest position.
    void ExpectWithin(const std::map<GameObject*, float>& punches, float shake) {
        for (const auto& [object, rest] : restScale) {
            auto it = punches.find(object);
            float amplitude = it == punches.end() ? 0 : it->second;
            EXPECT_LE(Farthest(object->transform()->localScale(), rest), amplitude + 1e-4f)
                << object->name << " at " << world.clock().unscaledTime << " s";
        }
        EXPECT_LE(Farthest(Ui().playerScaleHolder->transform()->localPosition(), holderRest),
                  shake + 1e-4f)
            << "at " << world.clock().unscaledTime << " s";
    }

    std::map<GameObject*, Vector3> restScale;
    Vector3 holderRest{0.0f}; // where the layout has put the brain scale's holder
};

TEST_F(HudEffectsTest, StackedShakesAndPulsesStayWithinTheirAmplitudesAndEndAtRest) {
    GameObject* tapToStart = Ui().tapToStart.get();
    GameObject* claim = Ui().multipliedStageMoney->transform()->parent()->gameObject();
    GameObject* hand = Ui().handIcon.get();
    GameObject* turbo = Ui().Turbo.get();
    GameObject* holder = Ui().playerScaleHolder.get();
    std::map<GameObject*, float> punches{{tapToStart, 0.5f}, {claim, 0.05f}};
    StartRun(); // hides tap-to-start and ends its pulse
    holderRest = holder->transform()->localPosition();
    const Vector2 anchoredRest = holder->GetComponent<RectTransform>()->anchoredPosition();

    // Taps on an empty brain scale only shake it: bursts of them, one on top of another.
    std::deque<double> shakes; // when each running shake started
    float farthest = 0;
    auto tick = [&] {
        const double now = world.clock().time;
        while (!shakes.empty() && now - shakes.front() >= 1.0)
            shakes.pop_front();
        ExpectWithin(punches, 20.0f * static_cast<float>(shakes.size()));
        farthest = std::max(farthest, Farthest(holder->transform()->localPosition(), holderRest));
    };
    for (int burst = 0; burst < 4; ++burst) {
        for (int tap = 0; tap < 6; ++tap) {
            Ui().BrainScale->SetFillAmount(0);
            TapJoust();
            Frame();
            shakes.push_back(world.clock().time - kFrame);
            for (int gap = 0; gap < 4 + 3 * tap; ++gap) {
                tick();
                Frame();
            }
        }
        for (int frame = 0; frame < 40; ++frame) {
            tick();
            Frame();
        }
    }
    for (int frame = 0; frame < 30; ++frame) {
        tick();
        Frame();
    }
    ASSERT_TRUE(shakes.empty());
    EXPECT_GT(farthest, 20); // the shakes did stack
    EXPECT_EQ(holder->transform()->localPosition(), holderRest);
    EXPECT_EQ(holder->GetComponent<RectTransform>()->anchoredPosition(), anchoredRest);

    // Two turbo punches, a second streak display and the won panel's second claim pulse.
    Ui().ShowTurbo();
    Frames(20);
    Ui().ShowTurbo();
    punches[turbo] = 2 * 1.2f;
    Ui().ShowStreakUI();
    Frames(7);
    Ui().ShowStreakUI();
    punches[hand] = 2 * 0.2f; // the hand's endless pulses are never stopped
    Ui().ShowGameWonPanel();
    punches[claim] = 2 * 0.05f;
    for (int frame = 0; frame < 90; ++frame) {
        ExpectWithin(punches, 0);
        Frame();
    }
    EXPECT_EQ(turbo->transform()->localScale(), restScale[turbo]);
}

} // namespace
} // namespace ty::test
