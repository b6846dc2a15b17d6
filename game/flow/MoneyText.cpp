/*
 * Turns an amount into text and reads such text back. FormatMoney rounds to 15 significant digits
 * and lays them out by their decimal exponent. ParseMoney trims the text, settles the word values,
 * rebuilds the rest as a plain number and hands that to ParseDouble. The two belong together: a
 * new layout in the writer needs a reader that accepts it.
 */
#include "game/flow/MoneyText.h"

#include "platform/NumberText.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace ty {

namespace {

constexpr int kSignificantDigits = 15;
// The largest double rounded up to 15 digits. It lies above the range of a double, hence the long
// double.
constexpr long double kLargestWritten = 1.79769313486232e308L;

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Folds A to Z by hand, so the result does not depend on the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

} // namespace

std::string FormatMoney(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0) return "0"; // negative zero too

    const SignificantDigits rounded = SignificantDigits15(value);
    const std::string& digits = rounded.digits;
    // The power of ten of the first digit: 1250 is "125" with exponent 3. The digits must come
    // without trailing zeros, or 1250 would gain a fraction below.
    const int exponent = rounded.exponent;

    std::string out = value < 0 ? "-" : "";
    if (exponent >= -4 && exponent < kSignificantDigits) {
        if (exponent < 0) {
            out += "0.";
            // For 0.05 the digits are "5" and the exponent is -2, so one zero goes in before them.
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        } else {
            const auto intDigits = static_cast<std::size_t>(exponent) + 1;
            // 1250 has 4 integer digits but only "125" to show, so one zero is added; 12.5 has 2,
            // so "125" is split after the "12".
            if (digits.size() <= intDigits) {
                out += digits;
                out.append(intDigits - digits.size(), '0');
            } else {
                out += digits.substr(0, intDigits);
                out += '.';
                out += digits.substr(intDigits);
            }
        }
        return out;
    }
    out += digits[0];
    if (digits.size() > 1) {
        out += '.';
        out += digits.substr(1);
    }
    out += exponent < 0 ? "E-" : "E+";
    int magnitude = std::abs(exponent);
    // The exponent has at least two digits: 0.00001 gives "1E-05".
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
    return out;
}

std::optional<double> ParseMoney(std::string_view text) {
    std::size_t first = 0, last = text.size();
    while (first < last && IsWhite(text[first]))
        ++first;
    while (last > first && IsWhite(text[last - 1]))
        --last;
    std::string_view s = text.substr(first, last - first);

    bool negative = false;
    std::string_view body = s;
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    if (EqualsIgnoreCase(body, "Infinity")) return negative ? -HUGE_VAL : HUGE_VAL;
    // Compared with the sign still on, so "-NaN" does not match here and is refused below for
    // having no digits.
    if (EqualsIgnoreCase(s, "NaN")) return std::nan("");

    // Rebuild a plain "[-]digits[.digits][e[-]digits]" for ParseDouble: group separators
    // dropped, missing integer digits supplied.
    std::string plain = negative ? "-" : "";
    std::size_t i = 0;
    std::size_t intDigits = 0, fracDigits = 0;
    // Group sizes are not checked: "1,2,,3" reads as 123, while ",5" stops at once and is refused.
    for (; i < body.size(); ++i) {
        char c = body[i];
        if (IsDigit(c)) {
            plain += c;
            ++intDigits;
        } else if (c == ',' && intDigits > 0) {
            continue; // a group separator only after the first digit
        } else {
            break;
        }
    }
    if (i < body.size() && body[i] == '.') {
        ++i;
        // ".5" becomes "0.5", and "5." becomes "5" because a point without digits after it is
        // dropped.
        if (intDigits == 0) plain += '0';
        std::string fraction;
        for (; i < body.size() && IsDigit(body[i]); ++i) {
            fraction += body[i];
            ++fracDigits;
        }
        if (fracDigits > 0) plain += '.' + fraction;
    }
    // Refuses empty text, a lone sign and a lone point.
    if (intDigits + fracDigits == 0) return std::nullopt;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < body.size() && (body[j] == '+' || body[j] == '-')) {
            // Only a minus is carried over: "1E+15" becomes "1e15".
            if (body[j] == '-') exponent += '-';
            ++j;
        }
        std::size_t expStart = j;
        for (; j < body.size() && IsDigit(body[j]); ++j)
            exponent += body[j];
        if (j == expStart) return std::nullopt; // "1e" has no exponent digits
        plain += exponent;
        i = j;
    }
    // Leftover characters refuse the whole text, so "12a" is not read as 12.
    if (i != body.size()) return std::nullopt;

    if (auto value = ParseDouble(plain)) return value;
    // The 15-digit text of the largest double, "1.79769313486232E+308", lies just past it:
    // what the writer makes must read back, so up to there an amount reads as the largest.
    const long double wide = std::strtold(plain.c_str(), nullptr);
    // The lower bound keeps a tiny value that ParseDouble may refuse, such as 1e-400, from turning
    // into the largest amount. Something like 1e309 is over the upper bound and gives nullopt.
    if (std::isfinite(wide) && std::fabs(wide) > 1 && std::fabs(wide) <= kLargestWritten)
        return negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    return std::nullopt;
}

} // namespace ty
