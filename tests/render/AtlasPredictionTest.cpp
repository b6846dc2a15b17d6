/*
 * Checks the pair PredictTexels and RestoreTexels, which rewrite an image in place, one undoing
 * the other. The first test covers the round trip, the second what prediction leaves of a regular
 * image.
 */
#include "backends/gles/AtlasPrediction.h"

#include <gtest/gtest.h>

#include <vector>

namespace ty::gles {
namespace {

TEST(AtlasPredictionTest, RestoringGivesBackEveryTexelOfAnyImage) {
    struct Case {
        int width, height;
        std::vector<uint8_t> texels;
    };
    // Single-texel, single-row and single-column images lack some or all of the neighbours an
    // inner texel has.
    const std::vector<Case> cases = {
        {1, 1, {200}},
        {3, 1, {0, 255, 7}},
        {1, 3, {9, 0, 255}},
        {3, 3, {255, 255, 0, 0, 255, 255, 128, 1, 254}}, // clamps at both ends
        {4, 2, {10, 20, 30, 40, 11, 21, 31, 41}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> texels = c.texels;
        PredictTexels(texels.data(), c.width, c.height);
        RestoreTexels(texels.data(), c.width, c.height);
        EXPECT_EQ(texels, c.texels) << c.width << "x" << c.height;
    }
}

TEST(AtlasPredictionTest, ASmoothRampLeavesOnlyItsFirstRowAndColumn) {
    const int w = 5, h = 4;
    std::vector<uint8_t> texels;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            texels.push_back(static_cast<uint8_t>(100 + 3 * x + 5 * y));
    // On a ramp an inner texel equals left plus above minus above-left: at (1, 1), 105 + 103 - 100
    // = 108, leaving 0.
    PredictTexels(texels.data(), w, h);
    for (int y = 1; y < h; ++y)
        for (int x = 1; x < w; ++x)
            EXPECT_EQ(texels[y * w + x], 0) << x << "," << y;
    EXPECT_EQ(texels[0], 100);
    EXPECT_EQ(texels[1], 3);
    EXPECT_EQ(texels[w], 5);
}

} // namespace
} // namespace ty::gles
