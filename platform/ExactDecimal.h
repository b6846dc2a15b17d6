// Floating-point numbers to decimal text and back, exactly, as printf and strtod do it (round
// half to even on the exact value), without the C library's versions: the web build's libc++
// lacks floating-point to_chars / from_chars, and printf's and strtod's long-double code is
// about 10 KB of its download.
//
//   char buf[32];
//   size_t n = exact::Scientific(1234.5, 3, buf, sizeof buf);  // "1.234e+03", as "%.*e"
//   n = exact::General(0.1f, 9, buf, sizeof buf);               // "0.100000001", as "%.*g"
//   n = exact::Fixed(2.5, 0, buf, sizeof buf);                  // "2", as "%.*f"
//   exact::Read r = exact::ReadDouble("-12.5e3");               // {-12500, inRange}
//
// Each writer returns the length written (no terminator), 0 when it does not fit `size`.
#pragma once

#include <cstddef>
#include <string_view>

namespace ty::exact {

size_t Scientific(double value, int decimals, char* out, size_t size);
size_t Fixed(double value, int decimals, char* out, size_t size);
size_t General(double value, int precision, char* out, size_t size);

// `text` is "[-]digits[.digits][e[+-]digits]" (the caller checks). `inRange` is false where
// strtod says ERANGE: the value overflows, or underflows to zero or inexactly below the
// smallest normal number.
struct Read {
    double value = 0;
    bool inRange = true;
};
Read ReadDouble(std::string_view text);
// The float nearest `text`, read directly (not through a double), as strtof does.
float ReadFloat(std::string_view text);
// |a| against |b|, two such texts, exactly: negative, zero or positive.
int CompareMagnitudes(std::string_view a, std::string_view b);

} // namespace ty::exact
