// The short-scale formatters: any value, precision, start and table give text of the number
// part, one space and the scale part, with digits, separators and a sign only.
#include "fuzz/FuzzInput.h"
#include "game/ui/ShortScale.h"

#include <algorithm>

using namespace ty;
using ty::fuzz::Expect;

namespace {

void ExpectWellFormed(const std::string& text, const ShortScaleData& split) {
    Expect(text == split.value + " " + split.symbol);
    // An infinite float is written as the number format writes it, past the last scale word.
    if (split.value == "Infinity" || split.value == "-Infinity") return;
    for (char c : split.value)
        Expect((c >= '0' && c <= '9') || c == ',' || c == '.' || c == '-');
    const auto& words = ShortScale::ShortScaleReference;
    const auto& symbols = ShortScale::ShortScaleSymbolReference;
    Expect(split.symbol.empty() ||
           std::find(words.begin(), words.end(), split.symbol) != words.end() ||
           std::find(symbols.begin(), symbols.end(), split.symbol) != symbols.end());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzInput in(data, size);
    const int precision = in.Take<int8_t>();
    const bool useSymbol = in.Take<uint8_t>() & 1;
    const double d = in.Take<double>(), dStart = in.Take<double>();
    ExpectWellFormed(ShortScale::ParseDouble(d, precision, dStart, useSymbol),
                     ShortScale::ParseDoubleSplit(d, precision, dStart, useSymbol));
    const float f = in.Take<float>(), fStart = in.Take<float>();
    ExpectWellFormed(ShortScale::ParseFloat(f, precision, fStart, useSymbol),
                     ShortScale::ParseFloatSplit(f, precision, fStart, useSymbol));
    const int i = in.Take<int>(), iStart = in.Take<int>();
    ExpectWellFormed(ShortScale::ParseInt(i, precision, iStart, useSymbol),
                     ShortScale::ParseIntSplit(i, precision, iStart, useSymbol));
    return 0;
}
