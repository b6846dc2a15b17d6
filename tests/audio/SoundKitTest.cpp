/*
 * Renders the sound effects and loops and checks their samples for level, length, clean edges and
 * repeatability. The one-shot effects go through a table of makers and length limits, while the
 * loops get their own test, since their ends must meet each other and not fade to silence. Makers
 * are called again where a test compares two renderings or measures a length without rendering.
 */
#include "platform/audio/SoundKit.h"
#include "platform/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

namespace ty::sfx {
namespace {

using Maker = std::function<AudioClip()>;

struct Effect {
    Maker make;
    float longest; // seconds
};

const Effect kEffects[] = {{Coin, 2},
                           {CoinShower, 2},
                           {PowerUp, 2},
                           {Shield, 2},
                           {Wrong, 2},
                           {Hit, 2},
                           {Clang, 2},
                           {TargetHit, 2},
                           {Click, 2},
                           {Tap, 2},
                           {GlassBreak, 2},
                           {WoodKnock, 2},
                           {Door, 2},
                           {Cheer, 2.5f},
                           {Whoosh, 2},
                           {Fanfare, 4},
                           {[] { return Kiss(1); }, 1},
                           {[] { return Kiss(4); }, 1}};

float Peak(const AudioClip& clip) {
    float peak = 0;
    for (float s : clip.samples)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

TEST(SoundKitTest, EveryEffectIsAudibleInRangeClickFreeAndRepeatable) {
    std::set<std::string> names;
    for (const Effect& e : kEffects) {
        AudioClip clip = e.make();
        SCOPED_TRACE(clip.name);
        names.insert(clip.name);
        // Stops the test on an empty clip before front() and back() are read from it.
        ASSERT_GT(clip.length(), 0.02f);
        EXPECT_LT(clip.length(), e.longest);
        for (float s : clip.samples)
            ASSERT_TRUE(std::isfinite(s));
        EXPECT_GT(Peak(clip), 0.4f);
        EXPECT_LE(Peak(clip), 0.9f + 1e-5f);
        EXPECT_LT(std::fabs(clip.samples.front()), 0.01f);
        EXPECT_LT(std::fabs(clip.samples.back()), 0.01f);
        // Rendering twice must give identical samples, so any noise in an effect has to come out
        // the same on every call.
        EXPECT_EQ(e.make().samples, clip.samples);
        EXPECT_EQ(synth::Measure(e.make).frames(), clip.samples.size()); // made clips' length
    }
    // 18 entries give 17 names; fewer would mean that two different effects share one.
    EXPECT_EQ(names.size(), std::size(kEffects) - 1); // the two kisses share a name
}

TEST(SoundKitTest, EachKissIsItsOwn) {
    // Starting b at a + 1 compares each of the six pairs once.
    for (int a = 1; a <= 4; ++a)
        for (int b = a + 1; b <= 4; ++b)
            EXPECT_NE(Kiss(a).samples, Kiss(b).samples) << a << " " << b;
}

// A loop is heard over and over: its seam must not jump (a click every stride or bar).
TEST(SoundKitTest, LoopsAreTheirLengthAndMeetThemselvesWithoutAJump) {
    struct Loop {
        AudioClip clip;
        float seconds;
    } loops[] = {{GallopLoop(), 0.42f}, {MusicLoop(), 16.0f}};
    for (const Loop& l : loops) {
        SCOPED_TRACE(l.clip.name);
        // The tolerance is one sample at 44.1 kHz.
        EXPECT_NEAR(l.clip.length(), l.seconds, 1.0f / 44100);
        // Measure needs a maker and not a finished clip, so the loop is made anew, picked by the
        // clip's name.
        EXPECT_EQ(synth::Measure([&] {
                      return l.clip.name == "music_loop" ? MusicLoop() : GallopLoop();
                  }).frames(),
                  l.clip.samples.size());
        EXPECT_GT(Peak(l.clip), 0.4f);
        // The largest step between neighbouring samples is the yardstick for the seam: if the wave
        // itself moves by up to 0.1 a sample, a jump of 0.1 from last to first passes and 0.2
        // fails.
        float biggestStep = 0;
        for (size_t i = 1; i < l.clip.samples.size(); ++i)
            biggestStep =
                std::max(biggestStep, std::fabs(l.clip.samples[i] - l.clip.samples[i - 1]));
        EXPECT_LT(std::fabs(l.clip.samples.front() - l.clip.samples.back()), biggestStep + 1e-6f);
    }
}

} // namespace
} // namespace ty::sfx
