/*
 * Checks the synthesizer by measuring the samples it returns: peak level, upward zero crossings
 * for pitch, and RMS for how much of a tone a filter lets through. The tests render short clips
 * with Tone or Silence, pass some of them through the combining, filtering and echo functions, and
 * compare sizes and levels with values worked out by hand. Times become sample indices by
 * multiplying by the rate and truncating, and the expected indices are computed in the same way.
 * No state is shared between the tests.
 */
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
    // Each step looks back at sample i - 1, so the scan starts at 1 even when from is 0, and the
    // size check lets to lie past the end. A wave that starts at zero or above has no crossing
    // counted for its first rise, so a count can fall one short of the number of cycles.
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
    // The pitch is already moving inside each window, so the counts only come near 200 x 0.1 = 20
    // and 800 x 0.1 = 80, hence the margins.
    EXPECT_NEAR(Crossings(c, 0, 0.1f), 20, 2);
    EXPECT_NEAR(Crossings(c, 1.9f, 2.0f), 80, 4);
}

TEST(SynthTest, EnvelopeRisesHoldsAndReleasesToSilence) {
    AudioClip c =
        Tone({.wave = Wave::Square,
              .seconds = 1,
              .volume = 1,
              .envelope = {.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f}});
    // The loudest sample within a period of t: a band-limited edge may fall on t itself.
    auto at = [&](float t) {
        size_t i = static_cast<size_t>(t * c.sampleRate);
        float level = 0;
        for (size_t j = i; j < i + 100 && j < c.samples.size(); ++j)
            level = std::max(level, std::fabs(c.samples[j]));
        return level;
    };
    // The attack lasts 0.1 s, so at 0.01 s the level is about a tenth. It peaks at 0.1 s, has
    // decayed to the sustain of 0.5 by 0.2 s, and the release takes the last 0.2 s: at 0.9 s it is
    // half done, which leaves 0.25.
    EXPECT_LT(at(0.01f), 0.15f);
    EXPECT_NEAR(at(0.1f), 1.0f, 0.02f);
    EXPECT_NEAR(at(0.5f), 0.5f, 0.01f);
    EXPECT_NEAR(at(0.9f), 0.25f, 0.015f);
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
    // The second layer starts at 0.25 s, after the first has ended at 0.1 s, so the length is that
    // start plus one whole layer.
    EXPECT_EQ(layered.samples.size(), static_cast<size_t>(0.25f * kRate) + a.samples.size());
    // Mix sums without scaling down, and doubling a float is exact, so no tolerance is needed.
    EXPECT_EQ(Mix({a, a}).samples[100], 2 * a.samples[100]);

    EXPECT_NEAR(Peak(Normalize(layered, 0.5f)), 0.5f, 1e-6);
    EXPECT_EQ(Peak(Normalize(Silence(0.1f))), 0.0f);
    AudioClipRef shared = Share(Named("blip", a));
    EXPECT_EQ(shared->name, "blip");
}

float Rms(const AudioClip& c) {
    double sum = 0;
    for (float s : c.samples)
        sum += double(s) * s;
    return c.samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / c.samples.size()));
}

TEST(SynthTest, FiltersKeepTheirBandAndTakeTheRest) {
    const AudioClip low = Tone({.frequency = 100, .seconds = 0.5f, .volume = 1});
    const AudioClip high = Tone({.frequency = 8000, .seconds = 0.5f, .volume = 1});
    // The cutoff of 800 Hz lies well away from both tones, 8 times the low one and a tenth of the
    // high one, while the band pass sits on the low tone itself. Keeping a tone means keeping more
    // than half its RMS, and both outcomes are checked for each filter.
    struct Case {
        FilterType type;
        float cutoff;
        bool keepsLow, keepsHigh;
    } cases[] = {{FilterType::LowPass, 800, true, false},
                 {FilterType::HighPass, 800, false, true},
                 {FilterType::BandPass, 100, true, false},
                 {FilterType::None, 800, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        FilterDesc f{.type = c.type, .cutoff = c.cutoff};
        EXPECT_EQ(Rms(Filter(low, f)) > 0.5f * Rms(low), c.keepsLow);
        EXPECT_EQ(Rms(Filter(high, f)) > 0.5f * Rms(high), c.keepsHigh);
    }
    // A tone's own filter does the same, with the cutoff sliding: dark first, bright last.
    AudioClip opening =
        Tone({.wave = Wave::Saw,
              .frequency = 220,
              .seconds = 1,
              .filter = {.type = FilterType::LowPass, .cutoff = 200, .cutoffEnd = 8000}});
    AudioClip first = opening, last = opening;
    first.samples.resize(4410);
    last.samples.erase(last.samples.begin(), last.samples.end() - 4410);
    // The steps are summed, not averaged, so two clips compare fairly only at equal length: both
    // slices hold 4410 samples, a tenth of a second.
    auto edges = [](const AudioClip& c) { // the energy of sample-to-sample steps: brightness
        double sum = 0;
        for (size_t i = 1; i < c.samples.size(); ++i)
            sum += std::pow(c.samples[i] - c.samples[i - 1], 2);
        return sum;
    };
    EXPECT_GT(edges(last), 3 * edges(first));
}

TEST(SynthTest, EchoRepeatsFadingAndAWrappedLoopKeepsItsTail) {
    AudioClip click = Silence(0.1f);
    click.samples[0] = 1;
    // A single sample of 1 makes each echo readable on its own. Two repeats 0.25 s apart at half
    // strength give 0.5 at 0.25 s and 0.25 at 0.5 s, and lengthen the clip by 0.5 s.
    AudioClip echoed = Echo(click, 0.25f, 0.5f, 2);
    ASSERT_EQ(echoed.samples.size(), click.samples.size() + size_t(0.5f * kRate));
    EXPECT_FLOAT_EQ(echoed.samples[size_t(0.25f * kRate)], 0.5f);
    EXPECT_FLOAT_EQ(echoed.samples[size_t(0.5f * kRate)], 0.25f);

    AudioClip loop = WrapLoop(echoed, 0.4f); // the second echo comes round to 0.1 s
    EXPECT_EQ(loop.samples.size(), size_t(0.4f * kRate));
    EXPECT_FLOAT_EQ(loop.samples[size_t(0.1f * kRate)], 0.25f);
    // The wrapped tail must not overwrite the start: the click keeps its full level.
    EXPECT_FLOAT_EQ(loop.samples[0], 1.0f);
}

} // namespace
} // namespace ty::synth
