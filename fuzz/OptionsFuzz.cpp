// The command line: NUL-separated arguments either make options within their bounds or one
// printable line of refusal.
#include "app/Options.h"
#include "fuzz/FuzzInput.h"

#include <cmath>
#include <vector>

using namespace ty;
using ty::fuzz::Expect;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzInput in(data, size);
    std::vector<std::string> args{"tiltyard"};
    // The limit of 64 counts the program name, and bytes left after that are ignored. Two
    // separators in a row give an empty argument: "a", NUL, NUL, "b" reads as "a", "", "b".
    while (!in.empty() && args.size() < 64)
        args.push_back(in.TakeUntil('\0'));
    // Borrows the buffers of `args`, so it is filled only once that vector has stopped growing; a
    // later push_back could leave these pointers dangling.
    std::vector<const char*> argv;
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    const ParseResult r = ParseOptions(static_cast<int>(argv.size()), argv.data());
    if (!r.error.empty()) {
        for (unsigned char c : r.error)
            Expect(c >= 0x20 && c < 0x7f);
        return 0;
    }
    const Options& o = r.options;
    Expect(o.levels >= 1 && o.levels <= 100000);
    Expect(std::isfinite(o.seconds) && o.seconds >= 0);
    for (const Screenshot& s : o.screenshots)
        Expect(!s.path.empty() && std::isfinite(s.at) && s.at >= 0);
    return 0;
}
