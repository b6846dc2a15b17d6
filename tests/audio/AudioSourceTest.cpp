/*
 * Checks how AudioSource voices start, mix and end. Clips of one constant level make a mixed
 * sample readable as a sum, and a recording output keeps the play and stop requests it is given.
 * Tests start voices on a source, then step the world or pull frames from the AudioMixer, and
 * compare levels, voice counts or the record. Pulling frames also moves the voices on, so the
 * order of Mix calls matters where a clip is about to end.
 */
#include "platform/audio/AudioSource.h"
#include "backends/headless/RecordingAudio.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioMixer.h"
#include "tests/support/WorldFixture.h"

#include <gmock/gmock.h>

#include <cmath>

namespace ty::test {
namespace {

// A clip holding one level throughout, so a mixed sample reads as the sum of its voices.
AudioClipRef Level(std::string name, float level, float seconds, int rate = 1000) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = rate;
    // The count is truncated to whole samples: 0.25 s at 1000 Hz gives 250. The default rate
    // equals the one NextSample mixes at, so one output frame uses one clip sample.
    clip->samples.assign(static_cast<size_t>(seconds * static_cast<float>(rate)), level);
    return clip;
}

class AudioSourceTest : public WorldTest {
  protected:
    AudioSourceTest() {
        auto rec = std::make_unique<RecordingAudio>();
        // Taken before the move, because the services own the output afterwards and `rec` is then
        // empty.
        audio = rec.get();
        world.services().Provide<AudioOutput>(std::move(rec));
        source = world.CreateObject("Sound")->AddComponent<AudioSource>();
        // Below the limiter's knee a mixed sample is then the plain sum of its voices.
        world.System<AudioMixer>().headroom = 1;
    }
    // The left channel of the next mixed frame, as a device would pull it.
    float NextSample() {
        float frame[2];
        world.System<AudioMixer>().Mix(frame, 1, 1000);
        EXPECT_EQ(frame[0], frame[1]);
        return frame[0];
    }

    RecordingAudio* audio = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheMainVoice) {
    source->clip = Level("run", 0.1f, 1);
    source->loop = true;
    source->Play();
    source->PlayOneShot(Level("coin", 0.2f, 1));
    source->PlayOneShot(Level("hit", 0.3f, 1), 0.5f);

    // The one-shot's volume scales its clip: 0.3 at volume 0.5 adds 0.15, for 0.45 in all.
    EXPECT_NEAR(NextSample(), 0.1f + 0.2f + 0.15f, 1e-6);
    ASSERT_EQ(audio->plays.size(), 3u);
    EXPECT_EQ(audio->plays[0].clip, "run");
    EXPECT_TRUE(audio->plays[0].loop);
    EXPECT_FALSE(audio->plays[0].oneShot);
    EXPECT_EQ(audio->plays[1].clip, "coin");
    EXPECT_TRUE(audio->plays[1].oneShot);
    EXPECT_EQ(audio->plays[2].source, "Sound");
    EXPECT_FLOAT_EQ(audio->plays[2].volume, 0.5f);
}

TEST_F(AudioSourceTest, PlayReplacesOnlyTheMainVoice) {
    source->clip = Level("a", 0.1f, 1);
    source->Play();
    source->PlayOneShot(Level("coin", 0.2f, 1));
    source->clip = Level("b", 0.4f, 1);
    source->Play();

    // Had clip "a" gone on, there would be three voices and a sum of 0.7 instead of 0.6.
    EXPECT_EQ(world.System<AudioMixer>().voiceCount(), 2);
    EXPECT_NEAR(NextSample(), 0.4f + 0.2f, 1e-6);
}

TEST_F(AudioSourceTest, VolumeZeroSilencesOneShotsStartedBeforeAndAfter) {
    source->PlayOneShot(Level("before", 0.5f, 1));
    // The first voice started at full volume, so silence below shows that the source's volume is
    // applied while mixing and not fixed at the start.
    source->volume = 0;
    source->PlayOneShot(Level("after", 0.5f, 1));

    EXPECT_EQ(NextSample(), 0.0f);
    EXPECT_EQ(audio->plays.back().volume, 0.0f);

    source->volume = 1; // unmute: both are heard again at full level
    // Two voices of 0.5 add up to full scale, where the limiter may pull the sum down, hence the
    // wide tolerance.
    EXPECT_NEAR(NextSample(), 1.0f, 0.2f);
}

TEST_F(AudioSourceTest, TheMixLeavesHeadroomAndNeverReachesMinusOneDecibel) {
    auto& mixer = world.System<AudioMixer>();
    mixer.headroom = 0.7f;
    source->PlayOneShot(Level("one", 0.5f, 1));
    EXPECT_NEAR(NextSample(), 0.35f, 1e-6);

    for (int voices : {1, 4, 32}) {
        SCOPED_TRACE(voices);
        // Clears the voices of the round before, which would otherwise add to this one. With
        // headroom 0.7, one voice comes to 0.665 and 32 to about 21.3, far above full scale.
        world.System<AudioMixer>().StopSource(*source, false);
        for (int i = 0; i < voices; ++i)
            source->PlayOneShot(Level("loud", 0.95f, 1));
        std::vector<float> out(2 * 100);
        float peak = 0, last = 0;
        for (int chunk = 0; chunk < 5; ++chunk) { // half a second at 1 kHz
            mixer.Mix(out.data(), 100, 1000);
            for (float v : out)
                peak = std::max(peak, std::fabs(v));
            last = std::fabs(out.back());
        }
        EXPECT_LT(peak, Limiter::kCeiling);
        EXPECT_GT(last, 0.6f); // held loud, not pumped down to a whisper
    }
}

TEST_F(AudioSourceTest, OneShotEndsWithItsClipWhileALoopGoesOn) {
    auto& mixer = world.System<AudioMixer>();
    auto* horse = world.CreateObject("Horse")->AddComponent<AudioSource>();
    horse->clip = Level("gallop", 0.1f, 0.25f);
    horse->loop = true;
    horse->Play();
    source->PlayOneShot(Level("coin", 0.1f, 0.25f));

    // The clip lasts 0.25 s: still playing at 0.2 s, over at 0.3 s.
    StepSeconds(0.2);
    EXPECT_TRUE(source->isPlaying());
    StepSeconds(0.1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(horse->isPlaying());
    StepSeconds(2);
    EXPECT_TRUE(horse->isPlaying());
    EXPECT_EQ(mixer.voiceCount(), 1);

    horse->Stop();
    EXPECT_FALSE(horse->isPlaying());
    // Only the explicit Stop is recorded; the one-shot that ran out on its own leaves no entry.
    EXPECT_THAT(audio->stops, ::testing::ElementsAre("Horse"));
}

TEST_F(AudioSourceTest, ALoopWrapsInsideOneMix) {
    source->clip = Level("tick", 0.25f, 0.004f); // 4 samples at 1 kHz
    source->loop = true;
    source->Play();
    std::vector<float> out(2 * 10);
    // Ten frames from four samples pass the clip's end twice, after frames 4 and 8; a gap at
    // either would show as a lower sample.
    world.System<AudioMixer>().Mix(out.data(), 10, 1000);
    for (float s : out)
        EXPECT_NEAR(s, 0.25f, 1e-6);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, ClipsKeepTheirLengthAtAnyOutputRate) {
    source->PlayOneShot(Level("half-rate", 0.5f, 0.1f, 500)); // 50 samples, 0.1 s
    auto& mixer = world.System<AudioMixer>();
    std::vector<float> out(2 * 4790);
    mixer.Mix(out.data(), 4790, 48000);
    // 0.1 s is 4800 frames at 48 kHz. Frame 4700 lies at clip position 48.96 of 50 samples, so it
    // is still at full level.
    EXPECT_NEAR(out[2 * 4700], 0.5f, 1e-6);
    EXPECT_TRUE(source->isPlaying()); // 10 frames short of 0.1 s

    // The first 10 of these 20 frames finish the clip and the rest must be silent; index 2 * 19 is
    // the last frame's left channel.
    mixer.Mix(out.data(), 20, 48000);
    EXPECT_GT(out[0], 0.0f);
    EXPECT_EQ(out[2 * 19], 0.0f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheSourceSilencesIt) {
    source->PlayOneShot(Level("coin", 0.5f, 10));
    source->gameObject()->SetActive(false);
    // Deactivating drops the voice at once, with no step between; the destroyed object below is
    // given a frame first.
    EXPECT_EQ(world.System<AudioMixer>().voiceCount(), 0);

    auto* other = world.CreateObject("Other")->AddComponent<AudioSource>();
    other->PlayOneShot(Level("coin", 0.5f, 10));
    world.Destroy(other->gameObject());
    StepFrames(1);
    EXPECT_EQ(world.System<AudioMixer>().voiceCount(), 0);
    EXPECT_EQ(NextSample(), 0.0f);
}

TEST_F(AudioSourceTest, NothingPlaysFromAnEmptyClipOrADisabledSource) {
    source->Play(); // no clip set
    source->PlayOneShot(nullptr);
    source->PlayOneShot(std::make_shared<AudioClip>());
    source->clip = Level("run", 0.1f, 1);
    source->loop = true;
    // The clip is valid from here on, so only the disabled state can keep these two calls from
    // playing.
    source->SetEnabled(false);
    source->Play();
    source->PlayOneShot(source->clip);
    EXPECT_TRUE(audio->plays.empty());
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheObjectIsBuilt) {
    world.BeginBuild();
    auto* src = world.CreateObject("Ambience")->AddComponent<AudioSource>();
    // The clip and flag are set after the component is added, so the start has to wait for
    // EndBuild to see them.
    src->clip = Level("wind", 0.1f, 1);
    src->playOnAwake = true;
    world.EndBuild();
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(audio->Count("wind"), 1);
}

} // namespace
} // namespace ty::test
