/*
 * Checks the conversions between doubles and text against tables of values. Scientific formatting
 * and parsing each come in two versions, one of them in detail, and both must give the same
 * results, so a change to one has to be matched in the other.
 */
#include "platform/NumberText.h"

#include <gtest/gtest.h>

#include <limits>

namespace ty {
namespace {

TEST(NumberTextTest, BothVersionsWriteTheSameScientificForm) {
    const double values[] = {0.0,
                             1.0,
                             -2.5,
                             1234.5,
                             999999999999999.9,
                             1e-7,
                             123456789012345678.0,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::denorm_min()};
    for (double v : values)
        for (int decimals : {0, 3, 14}) {
            EXPECT_EQ(detail::ScientificTextC(v, decimals), ScientificText(v, decimals))
                << v << " with " << decimals;
        }
    // 1234.5 is exact in binary, so 1.2345 is a true tie between 1.234 and 1.235, and the even 4
    // wins.
    EXPECT_EQ(ScientificText(1234.5, 3), "1.234e+03"); // ties round to even, as printf does
}

// The split that the wallet text and the short-scale labels both start from.
TEST(NumberTextTest, SignificantDigitsRoundToFifteenAndCarryIntoTheExponent) {
    struct Case {
        double value;
        const char* digits;
        int exponent;
    };
    // Digits carry no sign, point or trailing zeros, and the exponent belongs to the first digit:
    // -0.0125 is 1.25e-2, so "125" and -2. The sixteen nines round up to a single 1, which moves
    // the exponent from 14 to 15.
    const Case cases[] = {
        {1.0, "1", 0},
        {-0.0125, "125", -2},
        {1234.5, "12345", 3},
        {999999999999999.9, "1", 15},
        {0.1 + 0.2, "3", -1},
        {123456789012345678.0, "123456789012346", 17},
        {std::numeric_limits<double>::max(), "179769313486232", 308},
    };
    for (const Case& c : cases) {
        const SignificantDigits d = SignificantDigits15(c.value);
        EXPECT_EQ(d.digits, c.digits) << c.value;
        EXPECT_EQ(d.exponent, c.exponent) << c.value;
    }
}

TEST(NumberTextTest, BothVersionsReadTheSameTexts) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // An empty optional means the text must be refused. The whole text has to be a plain decimal
    // number, so spaces, a leading plus, a bare "e" and the out-of-range 1e999 all fail.
    const Case cases[] = {
        {"12.5", 12.5},        {"-12.5e3", -12500.0},
        {"1e-3", 0.001},       {"0", 0.0},
        {"007", 7.0},          {"1.", 1.0},
        {".5", 0.5},           {"", std::nullopt},
        {"+1", std::nullopt},  {" 1", std::nullopt},
        {"1 ", std::nullopt},  {"inf", std::nullopt},
        {"nan", std::nullopt}, {"0x10", std::nullopt},
        {"1e", std::nullopt},  {"1e999", std::nullopt},
        {"1,5", std::nullopt}, {"--1", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseDouble(c.text), c.value) << '"' << c.text << '"';
        EXPECT_EQ(detail::ParseDoubleC(c.text), c.value) << '"' << c.text << '"';
    }
}

} // namespace
} // namespace ty
