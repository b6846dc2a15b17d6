#include "platform/Math.h"

#include <gtest/gtest.h>

#include <cstring>

namespace ty::test {
namespace {

bool SameBits(const Quaternion& a, const Quaternion& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// EulerDegrees takes short cuts for unit axes and +0 angles: they must give exactly the
// quaternion of the plain composition, signs of zero included.
TEST(MathTest, EulerDegreesIsTheCompositionOfItsThreeTurnsBitForBit) {
    const float angles[] = {0.0f, -0.0f, 90.0f, -45.0f, 359.9f, 1e-30f, 720.5f};
    for (float x : angles)
        for (float y : angles)
            for (float z : angles) {
                Quaternion expected =
                    AngleAxis(y, {0, 1, 0}) * AngleAxis(x, {1, 0, 0}) * AngleAxis(z, {0, 0, 1});
                EXPECT_TRUE(SameBits(EulerDegrees({x, y, z}), expected))
                    << x << " " << y << " " << z;
            }
}

} // namespace
} // namespace ty::test
