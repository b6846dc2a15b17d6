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

size_t detail::ScientificChars(double value, int decimals, char* out, size_t size) {
    auto [end, ec] = std::to_chars(out, out + size, value, std::chars_format::scientific, decimals);
    return ec == std::errc() ? static_cast<size_t>(end - out) : 0;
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

size_t detail::ScientificChars(double value, int decimals, char* out, size_t size) {
    int n = std::snprintf(out, size, "%.*e", decimals, value);
    return n > 0 && static_cast<size_t>(n) < size ? static_cast<size_t>(n) : 0;
}
std::optional<double> ParseDouble(std::string_view text) { return detail::ParseDoubleC(text); }

#endif

std::string ScientificText(double value, int decimals) {
    char buf[64];
    return std::string(buf, detail::ScientificChars(value, decimals, buf, sizeof buf));
}

SignificantDigits SignificantDigits15(double value) {
    // Scientific with 14 decimals rounds to 15 digits and carries into the exponent. Written
    // into a local buffer: the 20-odd characters would not fit a std::string's own room, and
    // money labels ask for this whenever they change.
    char buf[64];
    const std::string_view text(
        buf, detail::ScientificChars(value < 0 ? -value : value, 14, buf, sizeof buf - 1));
    buf[text.size()] = '\0';
    SignificantDigits d;
    const std::size_t e = text.find('e');
    if (e == std::string_view::npos) { // cannot happen for a finite value: the buffer holds any
        d.digits.assign(1, '0');
        return d;
    }
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.') d.digits.push_back(text[i]);
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    d.exponent = std::atoi(buf + e + 1);
    return d;
}

} // namespace ty
