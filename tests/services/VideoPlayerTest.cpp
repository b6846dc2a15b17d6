/*
 * Steps a headless world to check how VideoPlayer moves its time, loops, stops and restarts, and
 * reads the vignette that PostProcessVolume reports for different settings.
 */
#include "platform/services/VideoPlayer.h"
#include "platform/GameObject.h"
#include "platform/services/PostProcessVolume.h"
#include "tests/support/WorldFixture.h"

namespace ty::test {
namespace {

using VideoPlayerTest = WorldTest;

TEST_F(VideoPlayerTest, PlaysOnRealTimeAndLoops) {
    auto* video = world.CreateObject("Video")->AddComponent<VideoPlayer>();
    video->clip = "promo_joust";
    video->length = 2;
    EXPECT_TRUE(video->isPlaying); // plays on awake
    world.SetTimeScale(0);         // the settings pause: the promo keeps moving
    StepSeconds(1.5);
    EXPECT_NEAR(video->time, 1.5, 1e-9);
    StepSeconds(1);
    // 1.5 s and another 1 s make 2.5 s, which wraps at the length of 2 to 0.5.
    EXPECT_NEAR(video->time, 0.5, 1e-9);
    video->Stop();
    EXPECT_FALSE(video->isPlaying);
    EXPECT_EQ(video->time, 0);
}

TEST_F(VideoPlayerTest, ANonLoopingClipStopsAtItsEndAndRestartsOnPlay) {
    auto* video = world.CreateObject("Video")->AddComponent<VideoPlayer>();
    video->isLooping = false;
    video->length = 1;
    StepSeconds(2);
    EXPECT_FALSE(video->isPlaying);
    // Two seconds were stepped, but time is held at the clip's length of 1.
    EXPECT_EQ(video->time, 1);
    video->Play();
    // Play after the end starts again from zero.
    EXPECT_EQ(video->time, 0);
}

TEST_F(VideoPlayerTest, VignetteReadsClampedAndOffWhenDisabled) {
    auto* volume = world.CreateObject("Global Volume")->AddComponent<PostProcessVolume>();
    volume->vignetteIntensity = 1.5f;
    // An intensity of 1.5 is read as the upper limit of 1.
    EXPECT_EQ(volume->EffectiveVignette(), 1.0f);
    volume->vignetteIntensity = 0.225f;
    EXPECT_EQ(volume->EffectiveVignette(), 0.225f);
    volume->vignetteEnabled = false;
    // The intensity is still set to 0.225, but the disabled effect reads as zero.
    EXPECT_EQ(volume->EffectiveVignette(), 0.0f);
}

} // namespace
} // namespace ty::test
