// The wallet's text form of money: the general number format with at most 15 significant
// digits, "." as the decimal separator and no group separators, independent of the locale.
// Fixed notation for decimal exponents -4..14 ("1250", "-2", "0.5"), otherwise exponent
// notation ("1E+15", "1.5E+20", "1E-05").
//
//   std::string text = FormatMoney(1250);           // "1250"
//   std::optional<double> v = ParseMoney(" 1,250 "); // 1250; nullopt when unreadable
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ty {

// Text of an amount; "NaN", "Infinity" and "-Infinity" for the values that have no digits.
std::string FormatMoney(double value);

// Reads what FormatMoney writes, plus surrounding white space, a leading "+" or "-", ","
// group separators in the integer part, a "." and an "e"/"E" exponent. nullopt otherwise,
// and for amounts beyond the range of a double.
std::optional<double> ParseMoney(std::string_view text);

} // namespace ty
