#include "game/ui/ShortScale.h"

#include "platform/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <span>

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
    return static_cast<double>(static_cast<float>(std::pow(10.0, precision)));
}

// |x| rounded to 15 significant digits, as x = 0.digits * 10^point (no trailing zeros).
struct Digits {
    std::string digits;
    long long point = 0;
};

Digits SignificantDigits(double x) {
    const std::string scientific = ScientificText(std::fabs(x), 14);
    std::string_view text(scientific); // "d.ddddddddddddddde+XX"
    size_t e = text.find('e');
    Digits d;
    d.digits.push_back(text[0]);
    d.digits.append(text.substr(2, e - 2));
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    int exponent = 0;
    const char* exp = text.data() + e + 1;
    bool negative = *exp == '-';
    std::from_chars(exp + 1, text.data() + text.size(), exponent);
    d.point = (negative ? -exponent : exponent) + 1;
    return d;
}

std::string Grouped(std::string_view digits) {
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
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

    Digits d = SignificantDigits(x);
    long long keep = d.point + std::max(decimals, 0); // digits that survive the rounding
    if (keep < static_cast<long long>(d.digits.size())) {
        if (keep < 0) return "";
        bool up = d.digits[static_cast<size_t>(keep)] >= '5';
        d.digits.resize(static_cast<size_t>(keep));
        if (up) {
            while (!d.digits.empty() && d.digits.back() == '9')
                d.digits.pop_back();
            if (d.digits.empty()) {
                d.digits = "1";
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
        if (static_cast<long long>(size) < d.point) whole.append(d.point - size, '0');
        out += Grouped(whole);
    }
    std::string fraction;
    if (d.point < 0) fraction.assign(static_cast<size_t>(-d.point), '0');
    if (d.point < static_cast<long long>(size))
        fraction += d.digits.substr(static_cast<size_t>(std::max(d.point, 0LL)));
    if (!fraction.empty()) out += "." + fraction;
    return out;
}

std::string Whole(std::int64_t n) {
    std::string out = n < 0 ? "-" : "";
    std::uint64_t magnitude = n < 0 ? 0 - static_cast<std::uint64_t>(n) : n;
    out += Grouped(std::to_string(magnitude));
    return out;
}

} // namespace

void ShortScale::ParseDoubleInternal(double value, int precision, double startShortScale,
                                     bool useSymbol, std::string& number, std::string& scale) {
    precision = ClampedPrecision(precision);
    double f = ScaleFactor(precision);
    double s;
    if (value < 0) {
        value = -value;
        s = -1;
    } else if (value > 0) {
        s = 1;
    } else {
        number = "0";
        scale.clear();
        return;
    }
    if (value < 1000 || value < startShortScale) {
        number = Pattern(std::floor(s * value * f) / f, precision);
        scale.clear();
        return;
    }
    auto table = Table(useSymbol);
    int n = static_cast<int>(table.size());
    int i = -1;
    do {
        ++i;
        value *= 0.001;
    } while (i < n - 1 && value >= 1000);
    scale = table[static_cast<size_t>(i)];
    number = Pattern(std::floor(s * value * f) / f, precision);
}

void ShortScale::ParseFloatInternal(float value, int precision, float startShortScale,
                                    bool useSymbol, std::string& number, std::string& scale) {
    precision = ClampedPrecision(precision);
    double f = ScaleFactor(precision);
    float s;
    if (value < 0) {
        value = -value;
        s = -1;
    } else if (value > 0) {
        s = 1;
    } else {
        number = "0";
        scale.clear();
        return;
    }
    if (value < 1000.0f || value < startShortScale) {
        number = Pattern(std::floor(f * static_cast<double>(s * value)) / f, precision);
        scale.clear();
        return;
    }
    auto table = Table(useSymbol);
    int n = static_cast<int>(table.size());
    int i = -1;
    do {
        ++i;
        value *= 0.001f;
    } while (i < n - 1 && value >= 1000.0f);
    scale = table[static_cast<size_t>(i)];
    number = Pattern(std::floor(f * static_cast<double>(s * value)) / f, precision);
}

void ShortScale::ParseIntInternal(int value, int precision, int startShortScale, bool useSymbol,
                                  std::string& number, std::string& scale) {
    (void)precision; // an integer has no decimals to show
    // The magnitude is 64-bit: negating the smallest int would overflow.
    std::int64_t magnitude = value;
    int s;
    if (magnitude < 0) {
        magnitude = -magnitude;
        s = -1;
    } else if (magnitude > 0) {
        s = 1;
    } else {
        number = "0";
        scale.clear();
        return;
    }
    if (magnitude < 1000 || magnitude < startShortScale) {
        number = Whole(magnitude * s);
        scale.clear();
        return;
    }
    auto table = Table(useSymbol);
    int n = static_cast<int>(table.size());
    int i = -1;
    do {
        ++i;
        double d = static_cast<double>(static_cast<float>(magnitude)) * 0.001;
        magnitude = static_cast<std::int64_t>(d);
    } while (i < n - 1 && magnitude > 999);
    scale = table[static_cast<size_t>(i)];
    number = Whole(magnitude * s);
}

std::string ShortScale::ParseDouble(double value, int precision, double startShortScale,
                                    bool useSymbol) {
    std::string number, scale;
    ParseDoubleInternal(value, precision, startShortScale, useSymbol, number, scale);
    return number + " " + scale;
}

ShortScaleData ShortScale::ParseDoubleSplit(double value, int precision, double startShortScale,
                                            bool useSymbol) {
    ShortScaleData data;
    ParseDoubleInternal(value, precision, startShortScale, useSymbol, data.value, data.symbol);
    return data;
}

void ShortScale::ParseDoubleSplit(double value, ShortScaleData& data, int precision,
                                  double startShortScale, bool useSymbol) {
    ParseDoubleInternal(value, precision, startShortScale, useSymbol, data.value, data.symbol);
}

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
