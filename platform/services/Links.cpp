/*
 * Checks and builds the addresses that leave the game. OpenURL and Share hand an address to the
 * backend's Open or ShareLink only after IsHttpsUrl accepts it; otherwise Refuse reports it and
 * the backend is not called. IsHttpsUrl cuts the text into authority and tail, checks the host
 * through IsHost, then walks the tail byte by byte. The helpers keep no state, so they can be
 * called in any order.
 */
#include "platform/services/Links.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <cstdio>
#include <netinet/in.h>

namespace ty {
namespace {

// Takes unsigned char because std::isalnum is undefined for the negative values a plain char can
// hold above 0x7F.
bool IsUnreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}
bool IsSubDelim(unsigned char c) {
    return c == '!' || c == '$' || c == '&' || c == '\'' || c == '(' || c == ')' || c == '*' ||
           c == '+' || c == ',' || c == ';' || c == '=';
}
// Gives 0 to 15, or -1 for a byte that is no hex digit; callers test for a negative result.
int HexValue(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Printable for a log line: anything outside visible ASCII becomes \xNN.
std::string Printable(std::string_view s) {
    std::string out;
    for (unsigned char c : s) {
        if (c > 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            // Room for the backslash, the x, two hex digits and the closing zero.
            char buf[5];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    return out;
}

// A newline in the address prints as \x0A, so a refusal stays on one log line.
void Refuse(std::string_view what, const std::string& url) {
    std::fprintf(stderr, "%.*s refused, not a valid https link: %s\n",
                 static_cast<int>(what.size()), what.data(), Printable(url).c_str());
}

bool IsIpv6(std::string_view text) {
    if (text.size() > 45) return false; // the longest form, with a dotted IPv4 tail
    // inet_pton needs a zero-terminated string, which a string_view does not promise.
    std::string s(text);
    in6_addr address;
    return inet_pton(AF_INET6, s.c_str(), &address) == 1;
}

// A DNS name: labels of 1 to 63 letters, digits and inner '-', 253 characters at most
// (a trailing '.' allowed).
bool IsDnsName(std::string_view host) {
    if (!host.empty() && host.back() == '.') host.remove_suffix(1);
    if (host.empty() || host.size() > 253) return false;
    size_t start = 0;
    // The loop also runs at start == size, so an empty last label is caught: "a.." loses one dot
    // above, and the "a." left over fails at start 2.
    while (start <= host.size()) {
        size_t end = std::min(host.find('.', start), host.size());
        std::string_view label = host.substr(start, end - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
            return false;
        for (unsigned char c : label)
            if (!std::isalnum(c) && c != '-') return false;
        start = end + 1;
    }
    return true;
}

bool IsHost(std::string_view host) {
    // Brackets mark an IPv6 literal, as in "[::1]"; they are taken off before parsing.
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        return IsIpv6(host.substr(1, host.size() - 2));
    return IsDnsName(host);
}

} // namespace

bool Links::OpenURL(const std::string& url) {
    if (!IsHttpsUrl(url)) {
        Refuse("Link", url);
        return false;
    }
    return Open(url);
}

void Links::Share(const std::string& text, const std::string& url) {
    if (!IsHttpsUrl(url)) {
        Refuse("Share", url);
        return;
    }
    ShareLink(text, url);
}

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (IsUnreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High four bits first, then the low four: a space (0x20) becomes %20.
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::optional<std::string> PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must lie inside the text: "%4" fails here, while "%41" passes and decodes to
        // 'A'.
        if (i + 2 >= text.size()) return std::nullopt;
        int hi = HexValue(static_cast<unsigned char>(text[i + 1]));
        int lo = HexValue(static_cast<unsigned char>(text[i + 2]));
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        // Steps over the two digits; the loop's own ++i steps over the '%'.
        i += 2;
    }
    return out;
}

std::string AddQuery(std::string url, std::string_view key, std::string_view value) {
    // The query goes before a fragment, and only a '?' before the fragment starts one.
    const size_t hash = url.find('#');
    std::string fragment = hash == std::string::npos ? "" : url.substr(hash);
    url.erase(std::min(hash, url.size()));
    url += url.find('?') == std::string::npos ? '?' : '&';
    url += PercentEncode(key);
    url += '=';
    url += PercentEncode(value);
    return url + fragment;
}

bool IsHttpsUrl(std::string_view url) {
    constexpr std::string_view kScheme = "https://";
    // An address with nothing after the scheme is refused, and the loop below can index url
    // without running past its end.
    if (url.size() <= kScheme.size()) return false;
    for (size_t i = 0; i < kScheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
    std::string_view rest = url.substr(kScheme.size());
    size_t end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    std::string_view tail = end == std::string_view::npos ? std::string_view{} : rest.substr(end);

    // user@host can pass off one site as another; no link of ours needs it.
    if (authority.find('@') != std::string_view::npos) return false;
    std::string_view host = authority;
    size_t colon = authority.rfind(':');
    // A ']' after the last colon means that colon belongs to an IPv6 literal: "[::1]" has no port,
    // "[::1]:443" has one.
    if (colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos) {
        std::string_view port = authority.substr(colon + 1);
        // Five digits at most keeps the sum below at 99999 or less, so it cannot overflow before
        // the range test.
        if (port.empty() || port.size() > 5) return false;
        unsigned number = 0;
        for (unsigned char c : port) {
            if (!std::isdigit(c)) return false;
            number = number * 10 + (c - '0');
        }
        if (number == 0 || number > 65535) return false;
        host = authority.substr(0, colon);
    }
    if (!IsHost(host)) return false;

    for (size_t i = 0; i < tail.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(tail[i]);
        if (c == '%') {
            // A '%' in the tail must begin a full escape; the bytes it stands for are not looked
            // at.
            if (i + 2 >= tail.size()) return false;
            if (HexValue(static_cast<unsigned char>(tail[i + 1])) < 0 ||
                HexValue(static_cast<unsigned char>(tail[i + 2])) < 0)
                return false;
            i += 2;
            continue;
        }
        bool ok = IsUnreserved(c) || IsSubDelim(c) || c == ':' || c == '@' || c == '/' ||
                  c == '?' || c == '#';
        if (!ok) return false;
    }
    return true;
}

} // namespace ty
