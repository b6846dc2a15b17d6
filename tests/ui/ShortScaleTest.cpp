/*
 * Pins the text that ShortScale makes of double, float and int values. Three tables of rows feed
 * the one-string functions, and each row's value, precision, start and symbol flag go straight
 * into the call whose whole result is compared, trailing space included. Plain tests then check
 * the word and symbol tables by index, send a value through each word's power of a thousand, and
 * read number and unit apart through the split forms. Double and float rows are cut by a floor,
 * while int rows drop everything below the unit.
 */
#include "game/ui/ShortScale.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace ty {
// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ShortScaleData, outside the anonymous one below. A failed comparison then prints {2.5|M} instead
// of raw bytes.
void PrintTo(const ShortScaleData& d, std::ostream* os) {
    *os << '{' << d.value << '|' << d.symbol << '}';
}
} // namespace ty

namespace ty::test {
namespace {

// The money labels' settings: symbols from one million up.
constexpr double kStart = 1000000;

// The fields stand in the argument order of ParseDouble, so a row reads like the call it makes.
struct DoubleCase {
    double value;
    // The most decimals kept, not a fixed count: 2500000 at precision 3 gives "2.5 M", without
    // padding zeros.
    int precision;
    // Compared by magnitude, so -1500000 with a start of 1000000 is scaled to "-1.5 M". With 0,
    // 999 still stays whole, because the smallest unit is a thousand.
    double start;
    // True picks the letter (1 K), false the word (1.5 thousand).
    bool useSymbol;
    // A number without a unit keeps the separating space, hence the space at the end of "999 ".
    const char* expected;
};

// Each table has its own fixture class, which lets all three instantiations use the prefix "Table"
// without their test names clashing.
class ParseDoubleCase : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(ParseDoubleCase, WritesText) {
    const DoubleCase& c = GetParam();
    // DoubleCase has no printer, so the message adds value and precision to tell which row failed.
    EXPECT_EQ(ShortScale::ParseDouble(c.value, c.precision, c.start, c.useSymbol), c.expected)
        << c.value << " p=" << c.precision;
}

// Two rows worked through: 12345678 is 12.345678 million, times 1000 is 12345.678, floored to
// 12345, giving "12.345 M"; -1.2345 becomes -1234.5, floored to -1235, giving "-1.235 ". A nonzero
// value whose kept digits are all zero leaves only the space, while 0, -0.0 and NAN write "0 ".
INSTANTIATE_TEST_SUITE_P(
    Table, ParseDoubleCase,
    ::testing::Values(
        // written in full below the start value: grouped, trailing space, decimals cut
        DoubleCase{1234.5678, 3, kStart, true, "1,234.567 "},
        DoubleCase{999999.9999, 3, kStart, true, "999,999.999 "},
        DoubleCase{1234.9, 0, kStart, true, "1,234 "},
        DoubleCase{1234.5, 3, kStart, true, "1,234.5 "},
        DoubleCase{1234, 3, kStart, true, "1,234 "}, DoubleCase{999, 3, 0, true, "999 "},
        DoubleCase{0.5, 0, kStart, true, " "}, DoubleCase{0.5, 3, kStart, true, ".5 "},
        DoubleCase{0.0004, 3, kStart, true, " "}, DoubleCase{0, 3, kStart, true, "0 "},
        DoubleCase{-0.0, 3, kStart, true, "0 "}, DoubleCase{NAN, 3, kStart, true, "0 "},
        // the cut is a floor: toward minus infinity for negatives
        DoubleCase{-1.2345, 3, kStart, true, "-1.235 "}, DoubleCase{-0.5, 0, kStart, true, "-1 "},
        DoubleCase{-999999, 3, kStart, true, "-999,999 "},
        // scaled from the start value up
        DoubleCase{1000000, 3, kStart, true, "1 M"}, DoubleCase{2500000, 3, kStart, true, "2.5 M"},
        DoubleCase{12345678, 3, kStart, true, "12.345 M"},
        DoubleCase{999999999, 3, kStart, true, "999.999 M"},
        DoubleCase{1000000000, 3, kStart, true, "1 B"},
        DoubleCase{1235999, 2, kStart, true, "1.23 M"}, DoubleCase{1999999, 0, kStart, true, "1 M"},
        DoubleCase{-1500000, 3, kStart, true, "-1.5 M"},
        DoubleCase{1500, 3, 0, false, "1.5 thousand"}, DoubleCase{1000, 3, 0, true, "1 K"},
        DoubleCase{2e9, 3, 0, false, "2 billion"}, DoubleCase{1e15, 3, 0, true, "1 q"},
        DoubleCase{1e18, 3, 0, true, "1 Q"}, DoubleCase{1e33, 3, 0, true, "1 D"},
        // the start value may be above 1000: nothing below it is scaled
        DoubleCase{5e9, 3, 1e10, true, "5,000,000,000 "},
        // past the last entry the value is not scaled further
        DoubleCase{1e36, 3, kStart, true, "1,000 D"},
        DoubleCase{1e39, 0, kStart, true, "1,000,000 D"},
        DoubleCase{1e303, 3, 0, false, "1 centillion"},
        DoubleCase{1e306, 3, 0, false, "1,000 centillion"},
        DoubleCase{INFINITY, 3, kStart, true, "Infinity D"},
        // precision outside 0..15: no decimals below zero, no float overflow of 10^p above
        DoubleCase{1234.5678, -2, kStart, true, "1,234 "},
        DoubleCase{1234.5678, 50, kStart, true, "1,234.5678 "},
        DoubleCase{2500000, 400, kStart, true, "2.5 M"}));

TEST(ShortScaleTest, TablesHoldEveryWordAndSymbolInOrder) {
    // Sizes are asserted, not just expected: a shorter table ends the test here, before the fixed
    // indexes below read past its end.
    ASSERT_EQ(ShortScale::ShortScaleReference.size(), 101u);
    ASSERT_EQ(ShortScale::ShortScaleSymbolReference.size(), 11u);
    // Index k stands for 10^(3(k+1)): 0 is 10^3, 20 is 10^63 and 100 is 10^303. An inserted or
    // dropped word would shift every later name.
    EXPECT_EQ(ShortScale::ShortScaleReference[0], "thousand");
    EXPECT_EQ(ShortScale::ShortScaleReference[20], "vigintillion");
    // the designers' spellings, kept
    EXPECT_EQ(ShortScale::ShortScaleReference[25], "quinvigitillion");
    EXPECT_EQ(ShortScale::ShortScaleReference[27], "septenvigitillion");
    EXPECT_EQ(ShortScale::ShortScaleReference[29], "novemvigitillion");
    EXPECT_EQ(ShortScale::ShortScaleReference[99], "novemnonagintillion");
    EXPECT_EQ(ShortScale::ShortScaleReference[100], "centillion");
    std::string symbols;
    for (auto s : ShortScale::ShortScaleSymbolReference)
        symbols += s;
    // One joined string checks all eleven letters and their order. Case matters: q is 10^15 and Q
    // is 10^18.
    EXPECT_EQ(symbols, "KMBTqQsSOND");
}

TEST(ShortScaleTest, EveryWordNamesItsPowerOfAThousand) {
    for (int k = 0; k <= 100; ++k) {
        // The factor 2 keeps the value clear of the unit's edge, where rounding in pow could fall
        // just short and select the previous word. The largest, 2e303, still fits in a double.
        double value = 2 * std::pow(10.0, 3 * (k + 1));
        ShortScaleData d = ShortScale::ParseDoubleSplit(value, 3, 0, false);
        EXPECT_EQ(d.symbol, ShortScale::ShortScaleReference[k]) << k;
    }
}

TEST(ShortScaleTest, SplitFormsReturnTheTwoPartsWithoutTheSpace) {
    EXPECT_EQ(ShortScale::ParseDoubleSplit(2500000, 3, kStart, true), (ShortScaleData{"2.5", "M"}));
    EXPECT_EQ(ShortScale::ParseDoubleSplit(1234.5, 3, kStart, true),
              (ShortScaleData{"1,234.5", ""}));
    EXPECT_EQ(ShortScale::ParseDoubleSplit(0, 3, kStart, true), (ShortScaleData{"0", ""}));

    // Both parts start with junk, so a part the call failed to write would show up in the
    // comparison.
    ShortScaleData data{"old", "old"};
    ShortScale::ParseDoubleSplit(2500000, data, 3, kStart, false);
    EXPECT_EQ(data, (ShortScaleData{"2.5", "million"}));
    ShortScale::ParseDoubleSplit(12, data, 3, kStart, false);
    EXPECT_EQ(data, (ShortScaleData{"12", ""})); // the old symbol is cleared

    EXPECT_EQ(ShortScale::ParseFloatSplit(2500000.0f, 3, 1000000.0f, true),
              (ShortScaleData{"2.5", "M"}));
    // `data` still holds the result of the call before, so this also proves that the float form
    // overwrites both parts.
    ShortScale::ParseFloatSplit(-2000.0f, data, 3, 0.0f, false);
    EXPECT_EQ(data, (ShortScaleData{"-2", "thousand"}));

    // The int form gives "2" where the double form gives "2.5" for the same value and precision.
    EXPECT_EQ(ShortScale::ParseIntSplit(2500000, 3, 1000000, true), (ShortScaleData{"2", "M"}));
    ShortScale::ParseIntSplit(1234, data, 0, 1000000, true);
    EXPECT_EQ(data, (ShortScaleData{"1,234", ""}));
}

// Same layout as DoubleCase, but value and start are single precision, so scaling errors can reach
// the kept decimals.
struct FloatCase {
    float value;
    int precision;
    float start;
    bool useSymbol;
    const char* expected;
};

class ParseFloatCase : public ::testing::TestWithParam<FloatCase> {};

TEST_P(ParseFloatCase, WritesText) {
    const FloatCase& c = GetParam();
    EXPECT_EQ(ShortScale::ParseFloat(c.value, c.precision, c.start, c.useSymbol), c.expected)
        << c.value;
}

// -1.25f is exact in binary: times 10 it is -12.5, floored to -13, which gives "-1.3 ".
INSTANTIATE_TEST_SUITE_P(Table, ParseFloatCase,
                         ::testing::Values(FloatCase{1234.5f, 3, 1e6f, true, "1,234.5 "},
                                           FloatCase{0.5f, 3, 1e6f, true, ".5 "},
                                           FloatCase{0.0f, 3, 1e6f, true, "0 "},
                                           FloatCase{1000000.0f, 3, 1e6f, true, "1 M"},
                                           FloatCase{2500000.0f, 3, 1e6f, true, "2.5 M"},
                                           FloatCase{1500.0f, 3, 0.0f, false, "1.5 thousand"},
                                           FloatCase{-1.25f, 1, 1e6f, true, "-1.3 "},
                                           // single-precision scaling leaves 1.5000001: the floor
                                           // of its negative takes the next step down
                                           FloatCase{-1500.0f, 3, 0.0f, false, "-1.501 thousand"}));

struct IntCase {
    int value;
    // Does not bring decimals back: 1999999 at precision 3 is still "1 M".
    int precision;
    int start;
    bool useSymbol;
    const char* expected;
};

class ParseIntCase : public ::testing::TestWithParam<IntCase> {};

TEST_P(ParseIntCase, WritesText) {
    const IntCase& c = GetParam();
    EXPECT_EQ(ShortScale::ParseInt(c.value, c.precision, c.start, c.useSymbol), c.expected)
        << c.value;
}

// Negative ints are cut toward zero, unlike the floor of the double and float rows: -2500 gives
// "-2 K", where a floor would give -3.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseIntCase,
    ::testing::Values(IntCase{0, 3, 1000000, true, "0 "}, IntCase{999, 3, 0, true, "999 "},
                      IntCase{-999, 3, 0, true, "-999 "},
                      IntCase{123456, 3, 1000000, true, "123,456 "},
                      IntCase{1000, 3, 0, true, "1 K"},
                      // everything below the unit is dropped
                      IntCase{1999999, 3, 0, true, "1 M"}, IntCase{-2500, 2, 1000, true, "-2 K"},
                      IntCase{999999, 3, 0, true, "999 K"},
                      IntCase{INT_MAX, 3, 0, false, "2 billion"},
                      // the smallest int has no positive twin; it still scales like its neighbours
                      IntCase{INT_MIN, 3, 0, true, "-2 B"}));

} // namespace
} // namespace ty::test
