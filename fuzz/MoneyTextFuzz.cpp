// The wallet's text: every amount the writer makes reads back (to its 15 digits, and to the
// same text again), and any stored text reads as a number or as nothing, never a crash.
#include "fuzz/FuzzInput.h"
#include "game/flow/MoneyText.h"

#include <cmath>

using namespace ty;
using ty::fuzz::Expect;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzInput in(data, size);
    const double amount = in.Take<double>();
    if (std::isfinite(amount)) {
        const std::string text = FormatMoney(amount);
        const auto back = ParseMoney(text);
        Expect(back.has_value() && std::isfinite(*back));
        Expect(FormatMoney(*back) == text);
        Expect(std::fabs(*back - amount) <= std::fabs(amount) * 1e-14);
    }
    const std::string stored = in.Rest();
    if (auto v = ParseMoney(stored); v && std::isfinite(*v)) {
        const auto again = ParseMoney(FormatMoney(*v));
        Expect(again.has_value() && FormatMoney(*again) == FormatMoney(*v));
    }
    return 0;
}
