// The exact conversions against the C library's printf and strtod, which they stand in for.
#include "platform/ExactDecimal.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace ty::exact {
namespace {

// The length from snprintf is trusted without a check against the buffer. The longest text asked
// for is the largest double with nine decimals: a sign, 309 digits, a point and 9 more, 320
// characters.
std::string Printf(const char* format, int digits, double v) {
    char buf[1200];
    const int n = std::snprintf(buf, sizeof buf, format, digits, v);
    return std::string(buf, static_cast<size_t>(n));
}

// The writer returns how many characters it wrote, and the string is cut by that count, so no
// terminator is needed. A refusal returns 0 and gives an empty string, which then differs from
// what printf wrote.
template <class Writer> std::string Write(Writer write, double v, int digits) {
    char buf[1200];
    return std::string(buf, write(v, digits, buf, sizeof buf));
}

// Doubles of every magnitude, subnormal to the largest, and the awkward ones.
std::vector<double> Doubles() {
    std::vector<double> out = {0.0,
                               -0.0,
                               0.5,
                               1.5,
                               2.5,
                               -0.125,
                               9.9999,
                               0.1 + 0.2,
                               1234.5,
                               999999999999999.9,
                               1e21,
                               5e-324,
                               2.2250738585072014e-308,
                               std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()};
    // A fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 random(7);
    for (int i = 0; i < 2000; ++i) {
        // Clears the 11 exponent bits and keeps a random sign and fraction; the exponent is then
        // put in on its own, so every magnitude is equally likely.
        const uint64_t bits = random() & ~(uint64_t(0x7FF) << 52);
        const uint64_t exponent = random() % 2047; // finite only
        double v;
        const uint64_t all = bits | (exponent << 52);
        std::memcpy(&v, &all, sizeof v);
        out.push_back(v);
    }
    // An integer below 2^24 times a power of two from 2^-40 to 2^19 fits a float exactly, so the
    // cast rounds nothing.
    for (int i = 0; i < 1000; ++i) // floats, as the log writes them
        out.push_back(
            static_cast<float>(std::ldexp(double(random() % (1 << 24)), int(random() % 60) - 40)));
    return out;
}

TEST(ExactDecimalTest, TheWritersWriteWhatPrintfWrites) {
    for (double v : Doubles()) {
        for (int d : {0, 1, 3, 14, 16})
            ASSERT_EQ(Write(Scientific, v, d), Printf("%.*e", d, v)) << v << " %e " << d;
        for (int p : {0, 1, 2, 6, 9, 17})
            ASSERT_EQ(Write(General, v, p), Printf("%.*g", p, v)) << v << " %g " << p;
        for (int d : {0, 2, 9})
            ASSERT_EQ(Write(Fixed, v, d), Printf("%.*f", d, v)) << v << " %f " << d;
    }
}

// The size must exceed the length of the text: "1.2e+03" has 7 characters and goes into 8, while
// "-inf" has 4 and is refused by 4.
TEST(ExactDecimalTest, AWriterThatDoesNotFitWritesNothing) {
    char buf[8];
    EXPECT_EQ(Scientific(1234.5, 3, buf, sizeof buf), 0u);                       // "1.234e+03" is 9
    EXPECT_EQ(Scientific(1234.5, 1, buf, sizeof buf), 7u);                       // "1.2e+03"
    EXPECT_EQ(Fixed(1e300, 0, buf, sizeof buf), 0u);                             // 301 digits
    EXPECT_EQ(General(-std::numeric_limits<double>::infinity(), 3, buf, 4), 0u); // "-inf"
}

// What strtod and strtof read from `text`, and whether strtod said ERANGE.
void ExpectReadsAsTheCLibrary(const std::string& text) {
    // strtod sets errno on a range error but does not clear it on success, so an ERANGE left from
    // an earlier text would be taken for this one's.
    errno = 0;
    const double want = std::strtod(text.c_str(), nullptr);
    const bool wantInRange = errno != ERANGE;
    const Read got = ReadDouble(text);
    // Compares the bytes, since == would let -0 pass for 0.
    ASSERT_EQ(std::memcmp(&got.value, &want, sizeof want), 0) << text << " read " << got.value;
    ASSERT_EQ(got.inRange, wantInRange) << text;
    // Read from the text again instead of narrowed from `want`: rounding to double and then to
    // float can end on a different neighbour.
    const float wantFloat = std::strtof(text.c_str(), nullptr);
    const float gotFloat = ReadFloat(text);
    ASSERT_EQ(std::memcmp(&gotFloat, &wantFloat, sizeof wantFloat), 0) << text;
}

TEST(ExactDecimalTest, TheReadersReadWhatStrtodAndStrtofRead) {
    const char* texts[] = {"0",
                           "-0",
                           "007",
                           "1.",
                           ".5",
                           "-12.5e3",
                           "1e-3",
                           "1E+2",
                           "0e999",
                           "1e309",
                           "-1e309",
                           "1e-400",
                           "2e-324",
                           "3e-324",
                           "4.9e-324",
                           "2.2250738585072011e-308",
                           "2.2250738585072014e-308",
                           "1.7976931348623157e308",
                           "1.7976931348623158e308",
                           "1.7976931348623159e308",
                           "3.4028235e38",
                           "3.4028236e38",
                           "1e-46",
                           "7e-46",
                           "0.000000000000000000000000000001"};
    for (const char* t : texts)
        ExpectReadsAsTheCLibrary(t);
    // The 801 digits printed cover the whole expansion of each of these, so the text is the value
    // itself and not a rounding of it.
    for (double exactly : {5e-324, 3 * 5e-324, 2.2250738585072014e-308}) { // written out whole
        char buf[1200];
        std::snprintf(buf, sizeof buf, "%.800e", exactly);
        ExpectReadsAsTheCLibrary(buf);
    }

    std::mt19937_64 random(11);
    for (int i = 0; i < 3000; ++i) { // digits and exponents of every size
        std::string text = random() % 4 == 0 ? "-" : "";
        const int digits = 1 + int(random() % 25);
        // A point at 0 or at `digits` leaves the number without one: with 3 digits, 1 gives
        // "d.dd", while 0 and 3 give "ddd".
        const int point = int(random() % (digits + 1));
        for (int k = 0; k < digits; ++k) {
            if (k == point && point > 0) text += '.';
            text += char('0' + random() % 10);
        }
        // Exponents run from -360 to 339, past both ends of a double's range, so overflow to
        // infinity and underflow to zero come up too.
        text += 'e' + std::to_string(int(random() % 700) - 360);
        ExpectReadsAsTheCLibrary(text);
    }
    for (int i = 0; i < 1000; ++i) { // exactly halfway between two neighbours: ties to even
        double a;
        // Staying below this bound keeps `a` and its upper neighbour finite. The midpoint needs
        // one bit more than a double holds, hence the long double.
        const uint64_t bits = random() % (uint64_t(0x7FE) << 52);
        std::memcpy(&a, &bits, sizeof a);
        const long double mid = (static_cast<long double>(a) +
                                 std::nextafter(a, std::numeric_limits<double>::infinity())) /
                                2;
        char buf[1200];
        std::snprintf(buf, sizeof buf, "%.800Le", mid);
        ExpectReadsAsTheCLibrary(buf);
    }
    // Past the 800 digits kept: the rest still decides a tie.
    ExpectReadsAsTheCLibrary("9007199254740993" + std::string(900, '0'));
    ExpectReadsAsTheCLibrary("9007199254740993" + std::string(900, '0') + "1e-900");
    // The 1 stands at decimal place 901, so times 1e900 the value is 0.1. Leading zeros must not
    // use up the digits kept, or this would read as 0.
    ExpectReadsAsTheCLibrary("0." + std::string(900, '0') + "1e900");
}

// Signs are left out of the comparison, so -2 outranks 1. Working from the text also tells 0 from
// 1e-999, which would both be 0 as doubles.
TEST(ExactDecimalTest, MagnitudesCompareExactly) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"1", "1.000", 0},
        {"-2", "1", 1},
        {"0", "0.0e5", 0},
        {"0", "1e-999", -1},
        {"1.79769313486232e308", "1.79769313486232E+308", 0},
        {"1.797693134862320001e308", "1.79769313486232e308", 1},
        {"179769313486231e294", "1.79769313486232e308", -1},
        {"0.5", "1", -1},
    };
    for (const Case& c : cases) {
        const int got = CompareMagnitudes(c.a, c.b);
        // Just the sign of the result counts, so it is reduced to -1, 0 or 1 before comparing.
        EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " against " << c.b;
    }
}

} // namespace
} // namespace ty::exact
