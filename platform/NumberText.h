// Locale-free conversions between doubles and text that every build has: the web build's
// libc++ (Emscripten 3.1.6) lacks floating-point std::to_chars / std::from_chars.
//
//   std::string s = ScientificText(1234.5, 3);          // "1.234e+03" (to_chars' scientific form)
//   std::optional<double> v = ParseDouble("-12.5e3");   // the whole text as a number, or nothing
//   SignificantDigits d = SignificantDigits15(-0.0125);  // {"125", -2}
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ty {

// `value` in scientific form with `decimals` digits after the point, '.' as the point.
std::string ScientificText(double value, int decimals);
// "[-]digits[.digits][e[+-]digits]" read whole; nothing when malformed or out of range.
std::optional<double> ParseDouble(std::string_view text);

// |value| rounded to 15 significant digits (as many as a double holds exactly in text):
// `digits` without trailing zeros (at least one), `exponent` the power of ten of the first.
// 999999999999999.9 gives {"1", 15}. For finite values only.
struct SignificantDigits {
    std::string digits;
    int exponent = 0;
};
SignificantDigits SignificantDigits15(double value);

namespace detail {
// The C library's versions, which the web build uses; tests hold them to the same results.
std::string ScientificTextC(double value, int decimals);
std::optional<double> ParseDoubleC(std::string_view text);
// ScientificText into `out` (no terminator); its length, 0 when it does not fit.
size_t ScientificChars(double value, int decimals, char* out, size_t size);
} // namespace detail

} // namespace ty
