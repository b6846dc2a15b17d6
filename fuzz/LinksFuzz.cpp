// The link check: what passes is an https address, adding a query keeps it one (before any
// fragment), and percent-encoding reads back.
#include "fuzz/FuzzInput.h"
#include "platform/services/Links.h"

using namespace ty;
using ty::fuzz::Expect;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzInput in(data, size);
    const std::string url = in.TakeUntil('\0'), key = in.TakeUntil('\0'), value = in.Rest();
    Expect(PercentDecode(PercentEncode(value)) == value);
    if (!IsHttpsUrl(url)) return 0;
    Expect(url.size() > 8);
    for (unsigned char c : url)
        Expect(c > 0x20 && c < 0x7f);
    const std::string linked = AddQuery(url, key, value);
    Expect(IsHttpsUrl(linked));
    const size_t hash = url.find('#');
    if (hash != std::string::npos) Expect(linked.ends_with(url.substr(hash)));
    return 0;
}
