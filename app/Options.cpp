/*
 * Turns argv into a ParseResult in one left-to-right pass, stopping at the first argument it
 * cannot accept. Flags with a value fetch it through two small lambdas that move the loop index
 * forward, and numbers then go through the strict parsers at the top. A screenshot is spread over
 * two flags, so its file name is held back until its time arrives. After an error the options may
 * be half filled, so the error has to be looked at before they are used.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace ty {

namespace {
// Succeeds only if the number uses up the whole string: "12x" parses as 12 but stops before the x,
// so it is refused, as are an empty string and a leading space or plus sign.
template <typename Int> bool ParseInt(const std::string& s, Int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && p == s.data() + s.size();
}
bool ParseSeconds(const std::string& s, double& out) {
    // from_chars for double is locale-free and exact.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars also accepts "inf" and "nan", which isfinite turns away. A negative value has
    // already been stored in out by the time this returns false.
    return ec == std::errc{} && p == s.data() + s.size() && std::isfinite(out) && out >= 0;
}
} // namespace

std::string Printable(const std::string& text) {
    std::string out;
    // The unsigned type matters: with a signed char, bytes from 0x80 up would be negative and
    // print as more than two hex digits.
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char buf[5];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    return out;
}

const char* UsageText() {
    return "usage: tiltyard [--headless] [--seed N] [--data-dir DIR] [--autoplay win|lose|random]\n"
           "                [--input FILE] [--levels N] [--seconds T] [--generate-road]\n"
           "                [--log FILE|-] [--ui-trace FILE] [--audio-out FILE.wav]\n"
           "                [--framing-trace FILE]\n"
           "                [--screenshot FILE --at T]...\n";
}

ParseResult ParseOptions(int argc, const char* const* argv) {
    ParseResult r;
    Options& o = r.options;
    std::optional<std::string> pendingShot;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        // Takes the next argument whatever it looks like, which is how "-" reaches --log. Moving i
        // here keeps the loop from reading the value as a flag.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                r.error = "tiltyard: " + flag + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        // An empty name would quietly mean "none" or "the default folder".
        auto path = [&](std::string& out) {
            if (!value(out)) return false;
            if (!out.empty()) return true;
            r.error = "tiltyard: " + flag + " wants a file or folder name, not an empty one";
            return false;
        };
        std::string v;
        if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--generate-road") {
            o.generateRoad = true;
        } else if (flag == "--help" || flag == "-h") {
            // Parsing goes on after this, so a bad flag later on the line still produces an error.
            o.help = true;
        } else if (flag == "--seed") {
            if (!value(v)) return r;
            unsigned long long n;
            // Seeds are unsigned 64-bit; from_chars takes no sign, so "-1" is refused.
            if (!ParseInt(v, n)) {
                r.error = "tiltyard: --seed wants a whole number from 0 to 18446744073709551615, "
                          "not '" +
                          Printable(v) + "'";
                return r;
            }
            o.seed = n;
        } else if (flag == "--data-dir") {
            if (!path(o.dataDir)) return r;
        } else if (flag == "--autoplay") {
            if (!value(v)) return r;
            if (v == "win")
                o.autoplay = Autoplay::Win;
            else if (v == "lose")
                o.autoplay = Autoplay::Lose;
            else if (v == "random")
                o.autoplay = Autoplay::Random;
            else {
                r.error =
                    "tiltyard: --autoplay wants win, lose or random, not '" + Printable(v) + "'";
                return r;
            }
        } else if (flag == "--input") {
            if (!path(o.inputFile)) return r;
        } else if (flag == "--levels") {
            if (!value(v)) return r;
            long long n;
            // The upper bound also keeps the cast to int below from losing anything, since n is
            // read as a long long.
            if (!ParseInt(v, n) || n < 1 || n > 100000) {
                r.error =
                    "tiltyard: --levels wants a whole number from 1, not '" + Printable(v) + "'";
                return r;
            }
            o.levels = static_cast<int>(n);
        } else if (flag == "--seconds") {
            if (!value(v)) return r;
            if (!ParseSeconds(v, o.seconds)) {
                r.error = "tiltyard: --seconds wants a number of seconds >= 0, not '" +
                          Printable(v) + "'";
                return r;
            }
        } else if (flag == "--log") {
            if (!path(o.logFile)) return r;
        } else if (flag == "--ui-trace") {
            if (!path(o.uiTraceFile)) return r;
        } else if (flag == "--audio-out") {
            if (!path(o.audioOutFile)) return r;
        } else if (flag == "--framing-trace") {
            if (!path(o.framingTraceFile)) return r;
        } else if (flag == "--screenshot") {
            if (!path(v)) return r;
            // A second file name before the first got its time would silently replace it, so it is
            // an error.
            if (pendingShot) {
                r.error = "tiltyard: --screenshot " + Printable(*pendingShot) + " has no --at";
                return r;
            }
            pendingShot = v;
        } else if (flag == "--at") {
            if (!value(v)) return r;
            double t;
            if (!pendingShot) {
                r.error = "tiltyard: --at must follow --screenshot FILE";
                return r;
            }
            if (!ParseSeconds(v, t)) {
                r.error =
                    "tiltyard: --at wants a number of seconds >= 0, not '" + Printable(v) + "'";
                return r;
            }
            // "--screenshot a.png --at 2 --screenshot b.png --at 5" adds two entries in that
            // order. Clearing the pending name means each --at needs its own --screenshot.
            o.screenshots.push_back({*pendingShot, t});
            pendingShot.reset();
        } else {
            r.error = "tiltyard: unknown flag '" + Printable(flag) + "' (try --help)";
            return r;
        }
    }
    // Catches a file name still waiting when the arguments run out, which the check inside the
    // loop cannot see.
    if (pendingShot) r.error = "tiltyard: --screenshot " + Printable(*pendingShot) + " has no --at";
    return r;
}

} // namespace ty
