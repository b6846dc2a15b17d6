#include "platform/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace ty::synth {
namespace {

float Peak(const AudioClip& c) {
    float p = 0;
    for (float s : c.samples)
        p = std::max(p, std::fabs(s));
    return p;
}

// Upward zero crossings in [from, to) seconds: the pitch, in Hz for a one-second window.
int Crossings(const AudioClip& c, float from, float to) {
    int n = 0;
    size_t a = static_cast<size_t>(from * c.sampleRate), b = static_cast<size_t>(to * c.sampleRate);
    for (size_t i = std::max<size_t>(a, 1); i < b && i < c.samples.size(); ++i)
        if (c.samples[i - 1] < 0 && c.samples[i] >= 0) ++n;
    return n;
}

TEST(SynthTest, EveryWaveHasItsPitchLengthAndLevel) {
    for (Wave w : {Wave::Sine, Wave::Square, Wave::Saw, Wave::Triangle}) {
        AudioClip c = Tone({.wave = w,
                            .frequency = 100,
                            .seconds = 1,
                            .volume = 0.5f,
                            .envelope = {.attack = 0, .release = 0}});
        SCOPED_TRACE(static_cast<int>(w));
        EXPECT_EQ(c.samples.size(), 44100u);
        EXPECT_FLOAT_EQ(c.length(), 1.0f);
        EXPECT_NEAR(Crossings(c, 0, 1), 100, 1);
        EXPECT_NEAR(Peak(c), 0.5f, 0.01f);
    }
}

TEST(SynthTest, ASlideMovesThePitchFromStartToEnd) {
    AudioClip c = Tone({.frequency = 200, .frequencyEnd = 800, .seconds = 2});
    EXPECT_NEAR(Crossings(c, 0, 0.1f), 20, 2);
    EXPECT_NEAR(Crossings(c, 1.9f, 2.0f), 80, 4);
}

TEST(SynthTest, EnvelopeRisesHoldsAndReleasesToSilence) {
    AudioClip c =
        Tone({.wave = Wave::Square,
              .seconds = 1,
              .volume = 1,
              .envelope = {.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f}});
    auto at = [&](float t) { return std::fabs(c.samples[static_cast<size_t>(t * c.sampleRate)]); };
    EXPECT_LT(at(0.01f), 0.15f);
    EXPECT_NEAR(at(0.1f), 1.0f, 0.02f);
    EXPECT_NEAR(at(0.5f), 0.5f, 0.01f);
    EXPECT_NEAR(at(0.9f), 0.25f, 0.01f);
    EXPECT_LT(std::fabs(c.samples.back()), 0.01f);
}

TEST(SynthTest, NoiseIsTheSameForASeedAndDiffersAcrossSeeds) {
    ToneDesc d{.wave = Wave::Noise, .seconds = 0.1f, .seed = 7};
    AudioClip a = Tone(d), b = Tone(d);
    d.seed = 8;
    AudioClip c = Tone(d);
    EXPECT_EQ(a.samples, b.samples);
    EXPECT_NE(a.samples, c.samples);
    EXPECT_GT(Peak(a), 0.3f);
    EXPECT_LE(Peak(a), 0.8f + 1e-6f);
}

TEST(SynthTest, SegmentsConcatenateOverlayAndNormalize) {
    AudioClip a = Tone({.seconds = 0.1f}), b = Silence(0.2f);
    EXPECT_EQ(Concat({a, b, a}).samples.size(), 2 * a.samples.size() + b.samples.size());
    EXPECT_EQ(Repeat(a, 3).samples.size(), 3 * a.samples.size());

    AudioClip layered = Overlay(a, a, 0.25f); // grows to fit the late layer
    EXPECT_EQ(layered.samples.size(), static_cast<size_t>(0.25f * kRate) + a.samples.size());
    EXPECT_EQ(Mix({a, a}).samples[100], 2 * a.samples[100]);

    EXPECT_NEAR(Peak(Normalize(layered, 0.5f)), 0.5f, 1e-6);
    EXPECT_EQ(Peak(Normalize(Silence(0.1f))), 0.0f);
    AudioClipRef shared = Share(Named("blip", a));
    EXPECT_EQ(shared->name, "blip");
}

} // namespace
} // namespace ty::synth
