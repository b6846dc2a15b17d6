/*
 * Reads an input script into presses sorted by time. LoadInputScript gathers the file into memory
 * up to a size bound and passes the text to ParseInputScript, which checks it line by line and
 * stops at the first bad one with a message naming its line. On failure `out` may already hold the
 * presses of earlier lines, so it should be used only after a true result.
 */
#include "app/InputScript.h"

#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ty {

namespace {
// The whole word must be a number: "1.5s" fails because characters are left over, and "inf" or
// "nan", which from_chars accepts, fail the finite test.
bool Number(const std::string& s, double& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && p == s.data() + s.size() && std::isfinite(out);
}
// A NUL or other control byte is no script text; it is named by its code in the message.
bool HasControlBytes(const std::string& line) {
    // Read as unsigned, so UTF-8 bytes from 0x80 up do not turn negative and fall below 0x20. A
    // carriage return is allowed for files with CRLF line ends.
    for (unsigned char c : line)
        if (c < 0x20 && c != '\t' && c != '\r') return true;
    return false;
}
} // namespace

bool ParseInputScript(const std::string& text, InputScript& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Comments go before the control byte check, so what they contain does not matter.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        if (HasControlBytes(line)) {
            error = "tiltyard: input line " + std::to_string(number) + ": control characters in '" +
                    Printable(line) + "'";
            return false;
        }
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;)
            w.push_back(s);
        if (w.empty()) continue;
        auto bad = [&](const std::string& why) {
            error = "tiltyard: input line " + std::to_string(number) + ": " + why;
            return false;
        };
        ScriptedPress p;
        if (!Number(w[0], p.time) || p.time < 0)
            return bad("time '" + Printable(w[0]) + "' is not seconds");
        if (w.size() == 3 && w[1] == "press") {
            p.kind = ScriptedPress::Kind::Control;
            p.control = w[2];
        } else if (w.size() == 4 && w[1] == "tap") {
            double x, y;
            // The edges count as on the screen: 1080 and 1920 are accepted.
            if (!Number(w[2], x) || !Number(w[3], y) || x < 0 || y < 0 || x > 1080 || y > 1920)
                return bad("tap wants X Y on the 1080x1920 screen");
            p.x = static_cast<float>(x);
            p.y = static_cast<float>(y);
        } else {
            return bad("expected 'T press NAME' or 'T tap X Y'");
        }
        out.presses.push_back(p);
    }
    // ReleaseScript relies on this order; lines of equal time keep their order in the file.
    std::stable_sort(
        out.presses.begin(), out.presses.end(),
        [](const ScriptedPress& a, const ScriptedPress& b) { return a.time < b.time; });
    return true;
}

bool LoadInputScript(const std::string& path, InputScript& out, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "tiltyard: input file '" + Printable(path) + "' is a folder";
        return false;
    }
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "tiltyard: cannot read input file '" + Printable(path) + "'";
        return false;
    }
    // Read in pieces up to the bound, so an endless source (/dev/zero, a pipe) is refused
    // instead of filling memory.
    std::string text;
    char chunk[1 << 16];
    // The last read usually comes up short and fails, yet its bytes count: 100000 bytes arrive as
    // 65536 and then 34464.
    while (f.read(chunk, sizeof chunk) || f.gcount() > 0) {
        text.append(chunk, static_cast<size_t>(f.gcount()));
        if (text.size() > kMaxInputBytes) {
            error = "tiltyard: input file '" + Printable(path) + "' is larger than " +
                    std::to_string(kMaxInputBytes >> 20) + " MiB";
            return false;
        }
    }
    return ParseInputScript(text, out, error);
}

} // namespace ty
