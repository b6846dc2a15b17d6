#include "platform/NumberText.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace ty {
namespace {

// Only the characters of "[-]digits[.digits][e[+-]digits]": no "inf", "nan", hex or spaces.
bool PlainCharacters(std::string_view text) {
    if (text.empty() || text.front() == '+') return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false;
    return true;
}

} // namespace

// The C library's forms; the program never sets a locale, so the point is '.'.
std::string detail::ScientificTextC(double value, int decimals) {
    char buf[64];
    int n = std::snprintf(buf, sizeof buf, "%.*e", decimals, value);
    return n > 0 && n < static_cast<int>(sizeof buf) ? std::string(buf, static_cast<size_t>(n))
                                                     : std::string();
}

std::optional<double> detail::ParseDoubleC(std::string_view text) {
    if (!PlainCharacters(text)) return std::nullopt;
    std::string s(text);
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(s.c_str(), &end);
    if (errno == ERANGE || end != s.c_str() + s.size()) return std::nullopt;
    return value;
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

std::string ScientificText(double value, int decimals) {
    char buf[64];
    auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, decimals);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

std::optional<double> ParseDouble(std::string_view text) {
    if (!PlainCharacters(text)) return std::nullopt;
    double value = 0;
    auto [ptr, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

#else

std::string ScientificText(double value, int decimals) {
    return detail::ScientificTextC(value, decimals);
}
std::optional<double> ParseDouble(std::string_view text) { return detail::ParseDoubleC(text); }

#endif

SignificantDigits SignificantDigits15(double value) {
    // Scientific with 14 decimals rounds to 15 digits and carries into the exponent.
    const std::string text = ScientificText(value < 0 ? -value : value, 14);
    SignificantDigits d;
    const std::size_t e = text.find('e');
    if (e == std::string::npos) { // cannot happen for a finite value: the buffer holds any
        d.digits.assign(1, '0');
        return d;
    }
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.') d.digits.push_back(text[i]);
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    d.exponent = std::atoi(text.c_str() + e + 1);
    return d;
}

} // namespace ty
