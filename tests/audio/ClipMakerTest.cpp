#include "platform/audio/ClipMaker.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "tests/support/WorldFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ty::test {
namespace {

// A tone of `seconds` that counts how often it was rendered (measuring does not count).
ClipMaker::Recipe Counted(float seconds, int& renders) {
    return [seconds, &renders] {
        AudioClip clip = synth::Tone({.frequency = 440, .seconds = seconds});
        if (!clip.samples.empty()) ++renders;
        return clip;
    };
}

// An output that renders sound but pulls none this frame, as a page before its first tap.
class WaitingOutput : public AudioOutput {
  public:
    bool rendersSound() const override { return true; }
};

// A sound device heard as the game runs: pulls 64 frames each frame, keeps the loudest.
class LiveOutput : public AudioOutput {
  public:
    bool rendersSound() const override { return true; }
    bool playsLive() const override { return true; }
    bool Pump(AudioMixer& mixer, double) override {
        float buffer[2 * 64];
        mixer.Mix(buffer, 64, 44100);
        loudest = 0;
        for (float s : buffer)
            loudest = std::max(loudest, std::fabs(s));
        return true;
    }
    float loudest = 0;
};

class ClipMakerTest : public WorldTest {
  protected:
    AudioSource* source = world.CreateObject("Sound")->AddComponent<AudioSource>();
};

TEST_F(ClipMakerTest, AClipIsMeasuredAtOnceAndMadeOnlyWhenMixedOnceForAllItsNames) {
    int renders = 0;
    auto maker = ClipMaker::Of(Counted(0.25f, renders));
    AudioClipRef tap = ClipMaker::Clip("tap", maker), ice = ClipMaker::Clip("walkOnIce", maker);
    EXPECT_EQ(tap->frames(), 11025u);
    EXPECT_FLOAT_EQ(ice->length(), 0.25f);
    EXPECT_TRUE(tap->samples.empty());

    // Nothing listens: the voice ages by the measured length and nothing is rendered.
    source->PlayOneShot(tap);
    StepSeconds(0.2);
    EXPECT_TRUE(source->isPlaying());
    StepSeconds(0.1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(renders, 0);
    EXPECT_FALSE(maker->made());

    // A device pulls: made on the first mix, the same samples under both names.
    source->PlayOneShot(ice);
    std::vector<float> out(2 * 64);
    world.System<AudioMixer>().Mix(out.data(), 64, 44100);
    source->PlayOneShot(tap);
    world.System<AudioMixer>().Mix(out.data(), 64, 44100);
    EXPECT_EQ(renders, 1);
    EXPECT_EQ(tap->Samples(), synth::Tone({.frequency = 440, .seconds = 0.25f}).samples);
    EXPECT_EQ(&ice->Samples(), &tap->Samples());
}

// Three beeps laid one a step onto half a second of silence.
ClipSteps ThreeBeeps() {
    ClipSteps steps([](ClipWork& w) { return std::move(w.clip); });
    for (int i = 0; i < 3; ++i)
        steps.Add(
            [](ClipWork& w, const StepArgs& a) {
                if (a[0] == 0) w.clip = synth::Silence(0.5f);
                w.clip = synth::Overlay(std::move(w.clip), synth::Tone({.seconds = 0.1f}), a[1]);
            },
            {static_cast<float>(i), 0.1f * static_cast<float>(i)});
    return steps;
}

TEST_F(ClipMakerTest, ASoundingOutputMakesWaitingClipsAheadAStepAFrameShortestFirst) {
    int shortRenders = 0;
    auto beeps = ClipMaker::InSteps(ThreeBeeps);
    auto shorter = ClipMaker::Of(Counted(0.05f, shortRenders));
    world.System<AudioMixer>().makeAheadSeconds = 0; // one step a frame

    StepFrames(3); // the silent default output makes nothing ahead
    EXPECT_FALSE(shorter->made());

    world.services().Provide<AudioOutput>(std::make_unique<WaitingOutput>());
    StepFrames(1);
    EXPECT_TRUE(shorter->made());
    EXPECT_FALSE(beeps->made());
    for (int frame = 0; frame < 100 && !beeps->made(); ++frame) // others may wait before it
        StepFrames(1);
    EXPECT_EQ(shortRenders, 1);
    EXPECT_EQ(beeps->Samples(), ThreeBeeps().Result().samples);

    // Needed half made: the steps left are run at once, to the same samples.
    auto needed = ClipMaker::InSteps(ThreeBeeps);
    ClipMaker::MakeAhead(0);
    ClipMaker::MakeAhead(0);
    EXPECT_EQ(ClipMaker::Clip("beeps", needed)->Samples(), ThreeBeeps().Result().samples);
}

TEST_F(ClipMakerTest, ALiveDeviceHearsAClipNotMadeYetAsSilenceAndItsClipIsMadeFirst) {
    int shortRenders = 0;
    auto beeps = ClipMaker::InSteps(ThreeBeeps);
    auto shorter = ClipMaker::Of(Counted(0.05f, shortRenders));
    world.System<AudioMixer>().makeAheadSeconds = 0;
    auto live = std::make_unique<LiveOutput>();
    LiveOutput* device = live.get();
    world.services().Provide<AudioOutput>(std::move(live));
    source->clip = ClipMaker::Clip("beeps", beeps);
    source->loop = true;
    source->Play();

    int frames = 0;
    for (; frames < 10 && !beeps->made(); ++frames) {
        StepFrames(1);
        EXPECT_EQ(device->loudest, 0.0f); // mixed before the frame's step: silence, no stall
    }
    EXPECT_EQ(frames, 4); // three steps and the result, one a frame, before any other clip
    EXPECT_FALSE(shorter->made());
    StepFrames(1);
    EXPECT_GT(device->loudest, 0.0f); // then heard, where the loop has got to
    EXPECT_TRUE(source->isPlaying());
}

// A page: heard live, and its waiting clips made in its own idle time, not in frames.
class IdleMakingOutput : public LiveOutput {
  public:
    bool makesClipsWhenIdle() const override { return true; }
};

TEST_F(ClipMakerTest, AnOutputThatMakesClipsWhenIdleLeavesThemOutOfEveryFrame) {
    int shortRenders = 0;
    auto beeps = ClipMaker::InSteps(ThreeBeeps);
    auto shorter = ClipMaker::Of(Counted(0.05f, shortRenders));
    AudioMixer& mixer = world.System<AudioMixer>();
    world.services().Provide<AudioOutput>(std::make_unique<IdleMakingOutput>());
    source->clip = ClipMaker::Clip("beeps", beeps);
    source->loop = true;
    source->Play();

    StepFrames(10);
    EXPECT_FALSE(beeps->made());
    EXPECT_FALSE(shorter->made());
    for (int step = 0; step < 4; ++step) // the sounding voice's clip first, a step at a time
        EXPECT_TRUE(mixer.MakeWaiting(0));
    EXPECT_TRUE(beeps->made());
    EXPECT_FALSE(shorter->made());
    EXPECT_EQ(beeps->Samples(), ThreeBeeps().Result().samples);
    EXPECT_TRUE(mixer.MakeWaiting(0));
    EXPECT_EQ(shortRenders, 1);
}

TEST_F(ClipMakerTest, MeasuringGivesTheRenderedLengthOfEveryShapeOfRecipe) {
    using namespace synth;
    const AudioClip beep = Tone({.seconds = 0.1f});
    const ClipMaker::Recipe recipes[] = {
        [] {
            return Concat({Tone({.seconds = 0.1f}), Silence(0.03f), Tone({.seconds = 0.2f})});
        },
        [] { return Overlay(Tone({.seconds = 0.1f}), Tone({.seconds = 0.3f}), 0.25f); },
        [] {
            return Mix({Tone({.seconds = 0.1f}), Silence(0.4f)});
        },
        [] { return Repeat(Tone({.seconds = 0.1f}), 3); },
        [] { return Echo(Tone({.seconds = 0.1f}), 0.07f, 0.5f, 4); },
        [] { return WrapLoop(Echo(Tone({.seconds = 0.2f}), 0.1f, 0.5f, 2), 0.2f); },
        [] { return Declick(Normalize(Gain(Tone({.wave = Wave::Noise, .seconds = 0.1f}), 2))); },
    };
    for (const auto& recipe : recipes) {
        const AudioClip measured = Measure(recipe), made = recipe();
        EXPECT_TRUE(measured.samples.empty());
        EXPECT_EQ(measured.frames(), made.samples.size());
    }
    EXPECT_EQ(beep.frames(), 4410u); // a held clip is its samples
}

} // namespace
} // namespace ty::test
