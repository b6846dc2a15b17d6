#include "platform/Math.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cstring>
#include <random>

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

// Values that round, zeros of both signs, and placements like the scene's: what the
// products are fed.
float MatrixTestValue(std::mt19937& rng) {
    const float picks[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 1e-7f, -3e5f};
    std::uniform_int_distribution<int> pick(0, 9);
    const int i = pick(rng);
    if (i < 7) return picks[i];
    return std::uniform_real_distribution<float>(-100.0f, 100.0f)(rng);
}

// Kept world and local matrices are worked out four lanes at a time; they must be glm's
// products to the bit, signs of zero included, or seeded runs would drift.
TEST(MathTest, ProductsAreGlmsBitForBit) {
    std::mt19937 rng(7);
    for (int n = 0; n < 4000; ++n) {
        Matrix4 a, b;
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) {
                a[c][r] = MatrixTestValue(rng);
                b[c][r] = MatrixTestValue(rng);
            }
        const Matrix4 product = Product(a, b), expected = a * b;
        ASSERT_EQ(std::memcmp(&product, &expected, sizeof product), 0) << n;

        Quaternion q{MatrixTestValue(rng), MatrixTestValue(rng), MatrixTestValue(rng),
                     MatrixTestValue(rng)};
        if (n % 2) q = glm::normalize(q);
        // Twice with one rotation: the second takes the kept rotation with its own place.
        for (int again = 0; again < 2; ++again) {
            const Vector3 p{MatrixTestValue(rng), MatrixTestValue(rng), MatrixTestValue(rng)};
            const Vector3 s{MatrixTestValue(rng), MatrixTestValue(rng), MatrixTestValue(rng)};
            Matrix4 m = glm::translate(Matrix4{1.0f}, p);
            m *= glm::mat4_cast(q);
            m = glm::scale(m, s);
            const Matrix4 local = LocalMatrix(p, q, s);
            ASSERT_EQ(std::memcmp(&local, &m, sizeof m), 0) << n << " " << again;
        }
    }
}

} // namespace
} // namespace ty::test
