#include "platform/audio/SoundKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace ty::sfx {
namespace {

using Maker = AudioClip (*)();

const Maker kAll[] = {Coin, CoinShower, PowerUp,   Shield, Wrong, Hit,    TargetHit, Click,
                      Tap,  GlassBreak, WoodKnock, Door,   Cheer, Whoosh, Kiss,      GallopLoop};

TEST(SoundKitTest, EveryEffectIsAudibleInRangeClickFreeAndRepeatable) {
    std::set<std::string> names;
    for (Maker make : kAll) {
        AudioClip clip = make();
        SCOPED_TRACE(clip.name);
        names.insert(clip.name);
        ASSERT_GT(clip.length(), 0.02f);
        EXPECT_LT(clip.length(), 2.0f);
        float peak = 0;
        for (float s : clip.samples) {
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_GT(peak, 0.4f);
        EXPECT_LE(peak, 0.9f + 1e-5f);
        EXPECT_LT(std::fabs(clip.samples.front()), 0.01f);
        EXPECT_LT(std::fabs(clip.samples.back()), 0.01f);
        EXPECT_EQ(make().samples, clip.samples);
    }
    EXPECT_EQ(names.size(), std::size(kAll));
}

TEST(SoundKitTest, TheGallopLoopIsOneStride) {
    AudioClip gallop = GallopLoop();
    EXPECT_NEAR(gallop.length(), 0.42f, 1.0f / 44100);
}

} // namespace
} // namespace ty::sfx
