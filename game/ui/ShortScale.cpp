/*
 * Turns an amount into a number part and a scale part, such as "1.5" and "M". The public calls,
 * one family per number type, all end in ParseCore, which splits off the sign, divides by 1000
 * until the rest is below 1000 or the table ends, and takes the name at that step. ScaleArithmetic
 * supplies the arithmetic of each type, and Pattern or Whole writes the digits. Amounts below 1000
 * or below the caller's threshold skip the table and leave the scale part empty.
 */
#include "game/ui/ShortScale.h"

#include "platform/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>

namespace ty {

// Constant-initialised, so they are ready before any other static initialiser can call us.
// clang-format off
const std::array<std::string_view, 101> ShortScale::ShortScaleReference = {
    "thousand", "million", "billion", "trillion", "quadrillion", "quintillion", "sextillion",
    "septillion", "octillion", "nonillion", "decillion", "undecillion", "duodecillion",
    "tredecillion", "quattuordecillion", "quindecillion", "sexdecillion", "septendecillion",
    "octodecillion", "novemdecillion", "vigintillion", "unvigintillion", "duovigintillion",
    "trevigintillion", "quattuorvigintillion", "quinvigitillion", "sexvigintillion",
    "septenvigitillion", "octovigintillion", "novemvigitillion", "trigintillion",
    "untrigintillion", "duotrigintillion", "tretrigintillion", "quattuortrigintillion",
    "quintrigintillion", "sextrigintillion", "septentrigintillion", "octotrigintillion",
    "novemtrigintillion", "quadragintillion", "unquadragintillion", "duoquadragintillion",
    "trequadragintillion", "quattuorquadragintillion", "quinquadragintillion",
    "sexquadragintillion", "septenquadragintillion", "octoquadragintillion",
    "novemquadragintillion", "quinquagintillion", "unquinquagintillion", "duoquinquagintillion",
    "trequinquagintillion", "quattuorquinquagintillion", "quinquinquagintillion",
    "sexquinquagintillion", "septenquinquagintillion", "octoquinquagintillion",
    "novemquinquagintillion", "sexagintillion", "unsexagintillion", "duosexagintillion",
    "tresexagintillion", "quattuorsexagintillion", "quinsexagintillion", "sexsexagintillion",
    "septensexagintillion", "octosexagintillion", "novemsexagintillion", "septuagintillion",
    "unseptuagintillion", "duoseptuagintillion", "treseptuagintillion", "quattuorseptuagintillion",
    "quinseptuagintillion", "sexseptuagintillion", "septenseptuagintillion",
    "octoseptuagintillion", "novemseptuagintillion", "octogintillion", "unoctogintillion",
    "duooctogintillion", "treoctogintillion", "quattuoroctogintillion", "quinoctogintillion",
    "sexoctogintillion", "septenoctogintillion", "octooctogintillion", "novemoctogintillion",
    "nonagintillion", "unnonagintillion", "duononagintillion", "trenonagintillion",
    "quattuornonagintillion", "quinnonagintillion", "sexnonagintillion", "septennonagintillion",
    "octononagintillion", "novemnonagintillion", "centillion"};

// Entry i stands for 1000^(i+1), in the same order as the long names. Case matters: "q" and "Q",
// like "s" and "S", are different scales.
const std::array<std::string_view, 11> ShortScale::ShortScaleSymbolReference = {
    "K", "M", "B", "T", "q", "Q", "s", "S", "O", "N", "D"};
// clang-format on

namespace {

std::span<const std::string_view> Table(bool useSymbol) {
    if (useSymbol) return ShortScale::ShortScaleSymbolReference;
    return ShortScale::ShortScaleReference;
}

// Decimals past a double's 15 significant digits show nothing, and 10^p must stay finite in
// single precision; a negative count means no decimals.
int ClampedPrecision(int precision) { return std::clamp(precision, 0, 15); }

// The scale factor is computed in single precision on purpose: the cut depends on it.
double ScaleFactor(int precision) {
    // Powers up to 10^10 are exact in single precision; from 10^11 on they are rounded. Text
    // multiplies and divides by this same factor, so both must use one value.
    return static_cast<double>(static_cast<float>(std::pow(10.0, precision)));
}

// |x| rounded to 15 significant digits, as x = 0.digits * 10^point.
struct Digits {
    std::string digits;
    // Where the decimal point sits relative to the first digit: 3 for 123.4, 0 for 0.5 and -1 for
    // 0.05.
    long long point = 0;
};

Digits SplitDigits(double x) {
    SignificantDigits rounded = SignificantDigits15(x);
    // The exponent is that of d.ddd form, one less than for 0.ddd form: 1234 is 1.234e3, so its
    // point is 4.
    return {std::move(rounded.digits), static_cast<long long>(rounded.exponent) + 1};
}

std::string Grouped(std::string_view digits) {
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where a multiple of three digits is left: 1234567 gets one before the 2
        // and one before the 5. The i > 0 test keeps 123456 from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

// The "#,#." + `decimals` x "#" pattern: grouped integer part (none when zero), then only
// the decimals that are not trailing zeros; zero writes nothing at all.
std::string Pattern(double x, int decimals) {
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x < 0 ? "-Infinity" : "Infinity";
    if (x == 0) return "";

    Digits d = SplitDigits(x);
    // For 12.345 with 2 decimals the digits are 12345 and the point 2, so keep is 4; the digit at
    // index 4 is a 5, which rounds the text up to 12.35.
    long long keep = d.point + std::max(decimals, 0); // digits that survive the rounding
    if (keep < static_cast<long long>(d.digits.size())) {
        // The first digit lies beyond even the rounding place, as in 0.004 with 1 decimal (point
        // -2, keep -1). When keep is exactly 0 that digit still decides: 0.06 becomes .1 and 0.04
        // becomes nothing.
        if (keep < 0) return "";
        bool up = d.digits[static_cast<size_t>(keep)] >= '5';
        d.digits.resize(static_cast<size_t>(keep));
        if (up) {
            // Carrying turns nines into zeros, which can simply be dropped. For 99.96 with 1
            // decimal the kept 999 vanishes entirely, so a single 1 is written and the point moves
            // from 2 to 3, giving 100.
            while (!d.digits.empty() && d.digits.back() == '9')
                d.digits.pop_back();
            if (d.digits.empty()) {
                d.digits.assign(1, '1');
                ++d.point;
            } else {
                ++d.digits.back();
            }
        }
        while (!d.digits.empty() && d.digits.back() == '0')
            d.digits.pop_back();
        if (d.digits.empty()) return "";
    }

    std::string out = x < 0 ? "-" : "";
    size_t size = d.digits.size();
    if (d.point > 0) {
        std::string whole = d.digits.substr(0, std::min(size, static_cast<size_t>(d.point)));
        // Puts back zeros the digit string doesn't hold: a lone 5 with point 7 becomes 5000000.
        if (static_cast<long long>(size) < d.point) whole.append(d.point - size, '0');
        out += Grouped(whole);
    }
    std::string fraction;
    // Zeros between the point and the first digit: 0.005 has point -2 and gives ".005". No 0 is
    // written before the point.
    if (d.point < 0) fraction.assign(static_cast<size_t>(-d.point), '0');
    if (d.point < static_cast<long long>(size))
        fraction += d.digits.substr(static_cast<size_t>(std::max(d.point, 0LL)));
    if (!fraction.empty()) out += "." + fraction;
    return out;
}

std::string Whole(std::int64_t n) {
    std::string out = n < 0 ? "-" : "";
    // Negated as unsigned, so even the smallest 64-bit value has a magnitude.
    std::uint64_t magnitude = n < 0 ? 0 - static_cast<std::uint64_t>(n) : n;
    out += Grouped(std::to_string(magnitude));
    return out;
}

// What differs between the number types, each in its own arithmetic: the magnitude that is
// divided, one division by 1000, and the text of the number part.
template <class T> struct ScaleArithmetic;

template <class T> struct FloatingScale {
    using Magnitude = T;
    // Called for negative values only; ParseCore uses positive ones as they are.
    static Magnitude Abs(T value) { return -value; }
    // 0.001 has no exact binary form, so a division by 1000 here could change which digits survive
    // the floor in Text.
    static Magnitude Divide(Magnitude m) { return m * static_cast<T>(0.001); }
    static bool AtLeastThousand(Magnitude m) { return m >= static_cast<T>(1000); }
    // Cut (floored) to `precision` decimals; the sign is applied in T before widening.
    static std::string Text(Magnitude m, T sign, int precision) {
        precision = ClampedPrecision(precision);
        const double f = ScaleFactor(precision);
        // The floor goes downwards, not towards zero: with 1 decimal, 1.26 is cut to 1.2 but -1.26
        // to -1.3.
        return Pattern(std::floor(static_cast<double>(sign * m) * f) / f, precision);
    }
};

template <> struct ScaleArithmetic<double> : FloatingScale<double> {};
template <> struct ScaleArithmetic<float> : FloatingScale<float> {};

// Whole numbers only; the magnitude is 64-bit since negating the smallest int would overflow,
// and each division goes through single precision, truncating.
template <> struct ScaleArithmetic<int> {
    using Magnitude = std::int64_t;
    static Magnitude Abs(int value) { return -static_cast<Magnitude>(value); }
    static Magnitude Divide(Magnitude m) {
        // Single precision holds 24 bits, so 2147483647 becomes 2147483648 first and then 2147483.
        return static_cast<Magnitude>(static_cast<double>(static_cast<float>(m)) * 0.001);
    }
    static bool AtLeastThousand(Magnitude m) { return m > 999; }
    static std::string Text(Magnitude m, int sign, int /*precision: no decimals*/) {
        return Whole(m * sign);
    }
};

// Writes the number part and the scale part (empty when written in full).
template <class T>
void ParseCore(T value, int precision, T startShortScale, bool useSymbol, std::string& number,
               std::string& scale) {
    using A = ScaleArithmetic<T>;
    typename A::Magnitude magnitude;
    T sign;
    if (value < 0) {
        magnitude = A::Abs(value);
        sign = -1;
    } else if (value > 0) {
        magnitude = value;
        sign = 1;
    } else { // zero, and NaN
        // Exactly zero is written as "0" here, while 0.4 at precision 0 is floored to 0 in Text
        // and gets an empty number part.
        number.assign(1, '0');
        scale.clear();
        return;
    }
    // With a threshold of 1000000, 999999 is written as "999,999" and 1000000 as 1 and "M". A
    // threshold under 1000 has no effect, and negative amounts are compared by magnitude.
    if (magnitude < 1000 || magnitude < startShortScale) {
        number = A::Text(magnitude, sign, precision);
        scale.clear();
        return;
    }
    const auto table = Table(useSymbol);
    const std::size_t last = table.size() - 1;
    std::size_t i = 0;
    // One division comes before the loop because entry 0 already means thousands: 2500000 is 2500
    // at i = 0, then 2.5 at i = 1, the million entry.
    magnitude = A::Divide(magnitude);
    // The i < last bound keeps the index inside the table and also ends the loop for infinity.
    // Past the last scale the number part just grows.
    while (i < last && A::AtLeastThousand(magnitude)) {
        ++i;
        magnitude = A::Divide(magnitude);
    }
    scale = table[i];
    number = A::Text(magnitude, sign, precision);
}

} // namespace

void ShortScale::ParseDoubleInternal(double value, int precision, double startShortScale,
                                     bool useSymbol, std::string& number, std::string& scale) {
    ParseCore(value, precision, startShortScale, useSymbol, number, scale);
}

void ShortScale::ParseFloatInternal(float value, int precision, float startShortScale,
                                    bool useSymbol, std::string& number, std::string& scale) {
    ParseCore(value, precision, startShortScale, useSymbol, number, scale);
}

void ShortScale::ParseIntInternal(int value, int precision, int startShortScale, bool useSymbol,
                                  std::string& number, std::string& scale) {
    ParseCore(value, precision, startShortScale, useSymbol, number, scale);
}

std::string ShortScale::ParseDouble(double value, int precision, double startShortScale,
                                    bool useSymbol) {
    std::string number, scale;
    ParseDoubleInternal(value, precision, startShortScale, useSymbol, number, scale);
    // The space is added even when the scale is empty, so 1234 below the threshold comes out as
    // "1,234 " with a trailing space.
    return number + " " + scale;
}

// The split forms keep the two parts apart without that space, for callers that place or style
// them separately.
ShortScaleData ShortScale::ParseDoubleSplit(double value, int precision, double startShortScale,
                                            bool useSymbol) {
    ShortScaleData data;
    ParseDoubleInternal(value, precision, startShortScale, useSymbol, data.value, data.symbol);
    return data;
}

// Overwrites both parts of the caller's data, so one object can be reused between calls.
void ShortScale::ParseDoubleSplit(double value, ShortScaleData& data, int precision,
                                  double startShortScale, bool useSymbol) {
    ParseDoubleInternal(value, precision, startShortScale, useSymbol, data.value, data.symbol);
}

// Divides in single precision, so digits past about the seventh can differ from what ParseDouble
// gives for the same amount.
std::string ShortScale::ParseFloat(float value, int precision, float startShortScale,
                                   bool useSymbol) {
    std::string number, scale;
    ParseFloatInternal(value, precision, startShortScale, useSymbol, number, scale);
    return number + " " + scale;
}

ShortScaleData ShortScale::ParseFloatSplit(float value, int precision, float startShortScale,
                                           bool useSymbol) {
    ShortScaleData data;
    ParseFloatInternal(value, precision, startShortScale, useSymbol, data.value, data.symbol);
    return data;
}

void ShortScale::ParseFloatSplit(float value, ShortScaleData& data, int precision,
                                 float startShortScale, bool useSymbol) {
    ParseFloatInternal(value, precision, startShortScale, useSymbol, data.value, data.symbol);
}

// Precision has no effect on whole numbers, and each division drops its remainder: 1999999 passes
// through 1999 to 1, written "1 M" with symbols and a threshold of 1000000.
std::string ShortScale::ParseInt(int value, int precision, int startShortScale, bool useSymbol) {
    std::string number, scale;
    ParseIntInternal(value, precision, startShortScale, useSymbol, number, scale);
    return number + " " + scale;
}

ShortScaleData ShortScale::ParseIntSplit(int value, int precision, int startShortScale,
                                         bool useSymbol) {
    ShortScaleData data;
    ParseIntInternal(value, precision, startShortScale, useSymbol, data.value, data.symbol);
    return data;
}

void ShortScale::ParseIntSplit(int value, ShortScaleData& data, int precision, int startShortScale,
                               bool useSymbol) {
    ParseIntInternal(value, precision, startShortScale, useSymbol, data.value, data.symbol);
}

} // namespace ty
