// The --input script parser: any text either parses into presses the game can take or is
// refused with one printable line.
#include "app/InputScript.h"
#include "fuzz/FuzzInput.h"

#include <cmath>

using namespace ty;
using ty::fuzz::Expect;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    InputScript script;
    std::string error;
    if (!ParseInputScript(text, script, error)) {
        Expect(!error.empty() && error.find('\n') == std::string::npos);
        for (unsigned char c : error)
            Expect(c >= 0x20 && c < 0x7f);
        return 0;
    }
    double last = 0;
    for (const ScriptedPress& p : script.presses) {
        Expect(std::isfinite(p.time) && p.time >= last);
        last = p.time;
        if (p.kind == ScriptedPress::Kind::Point)
            Expect(p.x >= 0 && p.x <= 1080 && p.y >= 0 && p.y <= 1920);
        else
            Expect(!p.control.empty());
    }
    return 0;
}
