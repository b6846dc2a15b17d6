/*
 * Checks that FormatFloat writes the fewest plain decimals that still read back as the same float.
 * A third needs eight digits, 0.33333334, and 0.00002 is written without an exponent.
 */
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace ty::test {
namespace {

TEST(FormatFloatTest, ShortestPlainDecimalsThatReadBack) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {0.8f, "0.8"},
        {12, "12"},
        {-1.5f, "-1.5"},
        {40, "40"},
        {100, "100"},
        {2000, "2000"},
        {-300, "-300"},
        {0.05f, "0.05"},
        {0.2f, "0.2"},
        {1.0f / 3, "0.33333334"},
        {123456, "123456"},
        {0.00002f, "0.00002"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(FormatFloat(k.value), k.text);
        // Read back with strtof: these digits identify a float, not a double.
        EXPECT_EQ(std::strtof(FormatFloat(k.value).c_str(), nullptr), k.value);
    }
}

} // namespace
} // namespace ty::test
