/*
 * Checks the text form of money amounts in both directions. FormatMoney writes up to 15
 * significant digits, plainly or with an exponent, and ParseMoney reads that text and some looser
 * spellings, returning an empty optional for what it refuses. Since writing rounds, an amount
 * comes back as its rounded value and not always as itself. The tests are independent of each
 * other, but the last one changes the locale of the whole process and has to put it back.
 */
#include "game/flow/MoneyText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <iostream>
#include <limits>
#include <locale>
#include <string>

namespace ty::test {
namespace {

struct RoundTrip {
    double value;
    const char* text;
    double readBack; // the value rounded to 15 significant digits
};

class MoneyRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(MoneyRoundTrip, WritesTheTextAndReadsItBack) {
    const RoundTrip& c = GetParam();
    EXPECT_EQ(FormatMoney(c.value), c.text);
    std::optional<double> back = ParseMoney(c.text);
    ASSERT_TRUE(back.has_value()) << c.text;
    // Compared without tolerance: 0.1 + 0.2 is written as 0.3 and must read back as the double
    // 0.3, which is not the double that went in.
    EXPECT_EQ(*back, c.readBack) << c.text;
}

// Plain digits are used from 0.0001 up to 15 whole digits; 1e15 and 1e-5 switch to an exponent of
// at least two digits. The form is chosen after rounding, so 999999999999999.9 becomes 1E+15.
// Negative zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Amounts, MoneyRoundTrip,
    ::testing::Values(RoundTrip{0, "0", 0}, RoundTrip{-0.0, "0", 0}, RoundTrip{1, "1", 1},
                      RoundTrip{1250, "1250", 1250}, RoundTrip{-2, "-2", -2},
                      RoundTrip{999999999999999.0, "999999999999999", 999999999999999},
                      RoundTrip{1e15, "1E+15", 1e15}, RoundTrip{-1e15, "-1E+15", -1e15},
                      RoundTrip{1e20, "1E+20", 1e20}, RoundTrip{1.5e20, "1.5E+20", 1.5e20},
                      RoundTrip{1e100, "1E+100", 1e100}, RoundTrip{0.5, "0.5", 0.5},
                      RoundTrip{0.0001, "0.0001", 0.0001}, RoundTrip{1e-5, "1E-05", 1e-5},
                      RoundTrip{1234.5, "1234.5", 1234.5}, RoundTrip{0.1 + 0.2, "0.3", 0.3},
                      // more than 15 digits: rounded, and the rounding may carry into the
                      // exponent
                      RoundTrip{123456789012345678.0, "1.23456789012346E+17", 1.23456789012346e17},
                      RoundTrip{9999999999999999.0, "1E+16", 1e16},
                      RoundTrip{999999999999999.9, "1E+15", 1e15},
                      // The largest double's 15 digits lie past it; they read as the largest.
                      RoundTrip{std::numeric_limits<double>::max(), "1.79769313486232E+308",
                                std::numeric_limits<double>::max()},
                      RoundTrip{-std::numeric_limits<double>::max(), "-1.79769313486232E+308",
                                -std::numeric_limits<double>::max()}));

TEST(MoneyTextTest, ValuesWithoutDigitsRoundTrip) {
    EXPECT_EQ(FormatMoney(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(FormatMoney(-std::numeric_limits<double>::infinity()), "-Infinity");
    EXPECT_EQ(FormatMoney(std::nan("")), "NaN");
    EXPECT_EQ(ParseMoney("-Infinity"), -std::numeric_limits<double>::infinity());
    // NaN is unequal even to itself, so it needs isnan where the infinities can be compared
    // directly.
    EXPECT_TRUE(std::isnan(ParseMoney("NaN").value()));
}

// Commas between digits are skipped without regard to groups of three, so 1,2,3 reads as 123. A
// decimal point needs digits on one side only, and outer white space is ignored.
TEST(MoneyTextTest, ReadsLenientForms) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {{"  42\t\n", 42},
                 {"+7", 7},
                 {"-0", 0},
                 {"1,234,567", 1234567},
                 {"1,2,3", 123},
                 {"-1,250.75", -1250.75},
                 {".5", 0.5},
                 {"5.", 5},
                 {"1e3", 1000},
                 {"1.5E+20", 1.5e20},
                 {"2.5e-3", 0.0025},
                 {"007", 7},
                 {"INFINITY", std::numeric_limits<double>::infinity()}};
    for (const Case& c : cases) {
        std::optional<double> v = ParseMoney(c.text);
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(*v, c.value) << c.text;
    }
}

// A leading comma, a doubled or detached sign and an exponent lacking digits are refused. So are
// numbers out of range, which do not become infinity or zero: 1.79769313486233E+308 is one last
// digit above the text of the largest double.
TEST(MoneyTextTest, RejectsUnreadableTexts) {
    for (const char* text : {"",       "   ",
                             "abc",    "1.2.3",
                             "--1",    "+-1",
                             "1e",     "1e+",
                             "e5",     ".",
                             "-",      ",1",
                             "1 000",  "- 1",
                             "1-",     "12abc",
                             "0x10",   "1,5e",
                             "(1)",    "1e400",
                             "1e-400", "1.79769313486233E+308"})
        EXPECT_FALSE(ParseMoney(text).has_value()) << '"' << text << '"';
}

// Swaps point and comma and groups by threes: a stream using it would write 1234.5 as 1.234,5.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// A comma-decimal locale, C++ or C, must not leak into the stored text or its reading.
TEST(MoneyTextTest, IgnoresTheProcessLocale) {
    // The new locale owns the facet and deletes it, so nothing here has to.
    std::locale savedGlobal = std::locale::global(std::locale(std::locale(), new CommaDecimal));
    // A null argument only asks for the current setting; the answer is copied because later
    // setlocale calls may overwrite it.
    std::string savedC = std::setlocale(LC_ALL, nullptr);
    bool commaC =
        std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    // Both conversions run under the changed locales, and their results are checked only after the
    // old ones are back.
    std::string text = FormatMoney(1234.5);
    std::optional<double> back = ParseMoney("1,234.5");
    std::setlocale(LC_ALL, savedC.c_str());
    std::locale::global(savedGlobal);
    EXPECT_EQ(text, "1234.5");
    EXPECT_EQ(back, 1234.5);
    if (!commaC) std::cout << "(no comma-decimal C locale installed; checked the C++ one)\n";
}

} // namespace
} // namespace ty::test
