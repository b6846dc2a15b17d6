/*
 * Plays a list of three feedbacks in a headless world and checks what reaches the recorders, the
 * FeedbackSystem and the CameraBrain. The fixture fills the player's list up front; the tests then
 * start playback through PlayFeedbacks, or exercise a pulse or the haptics service directly. The
 * recorders show what was sent out, while activeCount, activeFlash and shakeOffset show what is
 * still running as frames are stepped.
 */
#include "backends/headless/Recorders.h"
#include "platform/GameObject.h"
#include "platform/camera/CameraBrain.h"
#include "platform/services/FeedbackPlayer.h"
#include "platform/services/FeedbackSystem.h"
#include "tests/support/WorldFixture.h"

#include <glm/gtx/norm.hpp>

namespace ty::test {
namespace {

class FeedbackTest : public WorldTest {
  protected:
    // The world belongs to the base class, so it is already built when rec is initialised from its
    // services.
    FeedbackTest() : rec(InstallRecorders(world.services())) {
        player = world.CreateObject("DeathVFx")->AddComponent<FeedbackPlayer>();
        player->feedbacks = {HapticPulse{.strength = 0.7f, .duration = 0.25f},
                             CameraShake{.amplitude = 0.5f, .duration = 0.5f},
                             ScreenFlash{.color = {1, 0, 0, 0.8f}, .duration = 0.5f}};
    }
    FeedbackSystem& system() { return world.System<FeedbackSystem>(); }

    HeadlessRecorders rec;
    FeedbackPlayer* player = nullptr;
};

TEST_F(FeedbackTest, PlaysEveryEntryOfTheListAtOnce) {
    player->PlayFeedbacks();

    ASSERT_EQ(rec.feedback->played.size(), 3u);
    EXPECT_EQ(rec.feedback->played[0].player, "DeathVFx");
    EXPECT_TRUE(std::holds_alternative<HapticPulse>(rec.feedback->played[0].feedback));
    EXPECT_TRUE(std::holds_alternative<CameraShake>(rec.feedback->played[1].feedback));
    EXPECT_TRUE(std::holds_alternative<ScreenFlash>(rec.feedback->played[2].feedback));

    ASSERT_EQ(rec.haptics->patterns.size(), 1u);
    EXPECT_EQ(rec.haptics->patterns[0].seconds, std::vector<float>{0.25f});
    EXPECT_FLOAT_EQ(rec.haptics->patterns[0].strength, 0.7f);
    // Three entries were played but the system holds one as active; the shake is counted by the
    // CameraBrain.
    EXPECT_EQ(system().activeCount(), 1);
    EXPECT_EQ(world.System<CameraBrain>().activeShakes(), 1);
    EXPECT_EQ(player->playCount(), 1);
}

TEST_F(FeedbackTest, WithoutHapticsTheMotorStaysStillAndTheRestPlays) {
    player->PlayFeedbacks(false);

    EXPECT_TRUE(rec.haptics->patterns.empty());
    ASSERT_EQ(rec.feedback->played.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<CameraShake>(rec.feedback->played[0].feedback));
    // The count is the same as with haptics on, so the pulse is not what the system counts as
    // active.
    EXPECT_EQ(system().activeCount(), 1);
    EXPECT_EQ(world.System<CameraBrain>().activeShakes(), 1);
}

TEST_F(FeedbackTest, APulseOfSeveralBuzzesLeavesGapsBetweenThem) {
    HapticPulse pulse{.strength = 0.5f, .duration = 0.05f, .count = 3, .gap = 0.08f};
    // Three buzzes have two gaps between them, so the pattern has 3 + 2 = 5 entries, on and off in
    // turn.
    EXPECT_EQ(pulse.pattern().seconds, (std::vector<float>{0.05f, 0.08f, 0.05f, 0.08f, 0.05f}));
    EXPECT_FLOAT_EQ(pulse.pattern().strength, 0.5f);
}

TEST_F(FeedbackTest, ShakesAndFlashesFadeOutOnRealTime) {
    world.SetTimeScale(0); // the settings pause must not freeze a flash on screen
    player->PlayFeedbacks();
    StepFrames(1);
    float firstAlpha = system().activeFlash().a;
    EXPECT_GT(firstAlpha, 0.7f);
    EXPECT_EQ(system().activeFlash().r, 1.0f);

    float biggestShake = 0;
    // The offset changes from frame to frame and one sample could be close to zero, so the largest
    // of ten is tested.
    for (int i = 0; i < 10; ++i) {
        StepFrames(1);
        biggestShake =
            std::max(biggestShake, glm::length(world.System<CameraBrain>().shakeOffset()));
    }
    EXPECT_GT(biggestShake, 0.05f);
    // The amplitude of 0.5 bounds the length of the offset; the extra 1e-4 leaves room for float
    // rounding.
    EXPECT_LT(biggestShake, 0.5f + 1e-4f);
    EXPECT_LT(system().activeFlash().a, firstAlpha);

    // Both effects last 0.5 s and eleven frames have already passed, so this step takes them
    // beyond their end. The results must then be exactly zero.
    StepSeconds(0.5);
    EXPECT_EQ(system().activeCount(), 0);
    EXPECT_EQ(system().activeFlash(), Vector4(0.0f));
    EXPECT_EQ(world.System<CameraBrain>().shakeOffset(), Vector2(0.0f));
}

TEST_F(FeedbackTest, AnInactiveOrDisabledPlayerPlaysNothing) {
    player->gameObject()->SetActive(false);
    player->PlayFeedbacks();
    // Made active again so that the second call is stopped by the disabled component alone.
    player->gameObject()->SetActive(true);
    player->SetEnabled(false);
    player->PlayFeedbacks();
    EXPECT_TRUE(rec.feedback->played.empty());
    EXPECT_TRUE(rec.haptics->patterns.empty());
    EXPECT_EQ(player->playCount(), 0);
}

TEST_F(FeedbackTest, HapticPresetsArePatternsOfOnAndOff) {
    auto& haptics = world.services().Get<Haptics>();
    haptics.Pulse(HapticPreset::Failure);
    haptics.Vibrate(0.4f);
    ASSERT_EQ(rec.haptics->patterns.size(), 2u);
    EXPECT_EQ(rec.haptics->patterns[0].seconds.size() % 2, 1u); // starts and ends buzzing
    EXPECT_EQ(rec.haptics->patterns[1].seconds, std::vector<float>{0.4f});
}

} // namespace
} // namespace ty::test
